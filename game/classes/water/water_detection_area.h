#pragma once
// WaterDetectionArea: the part of a water body that bodies touch. It is the area the
// player's WaterCheck and the entities' water sensors see (group "water", collision layer
// WATER_LAYER), and it carries the surface logic: every frame the surface ripples near the
// camera and its waves move; every body that falls in, or sinks out through it, splashes
// and sends waves both ways (see WaterImpact).
//
// Its shape is the water's bounding rectangle in the outline's coordinates; the root
// (WaterViewport) places it and sets `top_left_corner` to the outline origin's global
// position, then calls on_ready().

#include <vector>

#include "engine/core/object_id.h"
#include "engine/core/random.h"
#include "engine/core/variant.h"
#include "engine/physics/area_2d.h"
#include "game/classes/water/water_impact.h"
#include "game/classes/water/water_surface.h"

namespace pello {

class Node2D;
class Polygon2D;
class Texture;

class WaterDetectionArea : public Area2D {
    PELLO_CLASS(WaterDetectionArea, Area2D)

public:
    static constexpr const char* GROUP = "water";
    // The collision layer bit of water bodies; water sensors put it in their mask.
    static constexpr int WATER_LAYER_BIT = 3;
    static constexpr uint32_t WATER_LAYER = 1u << WATER_LAYER_BIT;
    // Bodies that splash: entities (layer bit 0) and the player (bit 1).
    static constexpr uint32_t BODY_MASK = 0b11;
    // Splash pitch varies randomly within this range.
    static constexpr double MIN_SPLASH_PITCH = 0.6;
    static constexpr double MAX_SPLASH_PITCH = 1.4;

    WaterDetectionArea();
    ~WaterDetectionArea() override;
    static void bind(ClassBinder<WaterDetectionArea>& b);

    double get_water_segment_size() const { return surface_.water_segment_size; }
    void set_water_segment_size(double size) { surface_.water_segment_size = size; }
    // {"width": .., "height": .., "speed": ..}; keys left out keep their value.
    Dictionary get_surface_wave_properties() const;
    void set_surface_wave_properties(const Dictionary& properties);

    // Global position of the outline's local origin.
    Vector2 top_left_corner;

    // The shape whose outline follows the surface (the root's WaterPolygon).
    void set_water_polygon(Polygon2D* polygon);
    Polygon2D* get_water_polygon() const;

    // Gives the water shape its plain white texture and subdivides its surface.
    void on_ready();
    // One frame of the surface: ripple, waves, trails, and the shape's outline written back.
    void update_surface(double delta);
    // A body entering (exiting = false) or leaving (true): splash and waves (`handle_impact`).
    void handle_impact(Node* body, bool exiting);

    WaterSurface& get_surface() { return surface_; }
    const std::vector<WaterImpact>& get_impacts() const { return impacts_; }

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    // [left, right) in global x of the camera's view, or false without a camera.
    bool camera_range(double& left, double& right) const;
    bool impact_point(Node2D& body, bool exiting, Vector2& point) const;
    void play_splash(WaterImpact::SplashSize size, Node2D& body);

    WaterSurface surface_;
    std::vector<WaterImpact> impacts_;
    ObjectId water_polygon_;
    std::shared_ptr<Texture> white_;
    Random rng_;
};

}  // namespace pello
