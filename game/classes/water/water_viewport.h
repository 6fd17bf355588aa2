#pragma once
// WaterViewport: a water body, the root of `classes/water/water_viewport`.
//
// The water shape (WaterPolygon) is drawn into an off-screen view (Viewport) 2.5 times as
// tall as the water, shifted down by 0.75 of its height so waves have room above and below.
// This sprite shows that picture through the water material, which tints it, makes it
// translucent and draws the animated outline strip along the surface. The DetectionArea
// carries the surface logic and meets the bodies; Splash plays the splashes.
//
// Set up once, when it enters the level (`refresh`): the parts are sized from the bounding
// box of `polygon`, whose top-left corner is the outline's origin and whose top edge is the
// surface. Parts missing from the scene are made then.

#include <memory>
#include <vector>

#include "engine/render/sprite.h"

namespace pello {

class AudioStreamPlayer2D;
class Polygon2D;
class ShaderMaterial;
class Texture;
class Viewport;
class ViewportTexture;
class WaterDetectionArea;

class WaterViewport : public Sprite {
    PELLO_CLASS(WaterViewport, Sprite)

public:
    static constexpr const char* DEFAULT_OUTLINE_TEXTURE = "res://classes/water/water_outline_anim.png";
    static constexpr const char* WATER_SHADER = "res://shaders/water.glsl";
    static constexpr int OUTLINE_PHASES = 4;
    // Seconds each outline phase shows.
    static constexpr double OUTLINE_PHASE_TIME = 0.2;
    // The view reaches this many water heights; the water starts ABOVE heights down.
    static constexpr double VIEW_HEIGHTS = 2.5;
    static constexpr double ABOVE = 0.75;

    WaterViewport();
    ~WaterViewport() override;
    static void bind(ClassBinder<WaterViewport>& b);

    std::vector<Vector2> polygon;
    std::shared_ptr<Texture> outline_texture;
    Vector2 outline_texture_size{32, 12};
    Color water_color{0, 0.7f, 1, 0.8f};

    // Sizes and places the parts for `polygon` and sets the material up (once).
    void refresh();
    // One frame of the outline animation.
    void advance_outline(double delta);
    int get_outline_phase() const { return outline_phase_; }

    Viewport* get_render_target() const;
    Polygon2D* get_water_polygon() const;
    WaterDetectionArea* get_detection_area() const;
    AudioStreamPlayer2D* get_splash() const;
    // This body's own copy of the water material.
    const std::shared_ptr<ShaderMaterial>& get_water_material() const { return water_material_; }

protected:
    void _enter_tree() override;
    void _process(double delta) override;

private:
    void ensure_parts();
    void make_material(Vector2 view_size);

    std::shared_ptr<ShaderMaterial> water_material_;
    std::shared_ptr<ViewportTexture> view_texture_;
    std::shared_ptr<Texture> blank_;
    double outline_timer_ = 0;
    double next_switch_ = OUTLINE_PHASE_TIME;
    int outline_phase_ = 0;
    bool refreshed_ = false;
};

}  // namespace pello
