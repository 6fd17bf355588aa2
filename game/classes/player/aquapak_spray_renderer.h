#pragma once
// AquapakSprayRenderer: draws the water pack's spray.
//
// The spray particles are drawn into an off-screen view (`SprayViewport`) that renders the
// world exactly as the main view does, and this screen-sized sprite shows that picture
// through the spray shader, which merges the droplets into water. One view and one renderer
// serve the whole level: on entering the level the first player's view and renderer move to
// the level root `Main` (the renderer is then named `SprayRenderTarget`); a later player
// moves its particles into that view and drops its own view and renderer. Moves between
// parents happen at the end of the frame.
//
// Every frame the view takes the main view's canvas transform (the camera's), and the
// sprite is scaled and placed to cover the screen; a change of the camera's scale or of the
// window's size resizes the view and the sprite first.

#include <memory>

#include "engine/core/object_id.h"
#include "engine/math/transform2d.h"
#include "engine/render/sprite.h"

namespace pello {

class ShaderMaterial;
class Viewport;

class AquapakSprayRenderer : public Sprite {
    PELLO_CLASS(AquapakSprayRenderer, Sprite)

public:
    static constexpr const char* SPRAY_SHADER = "res://shaders/spray.glsl";
    static constexpr const char* VIEW_NAME = "SprayViewport";
    static constexpr const char* INSTALLED_NAME = "SprayRenderTarget";
    // The shader's "zoom" is the camera's zoom times this.
    static constexpr double ZOOM_FACTOR = 1.5;

    AquapakSprayRenderer();
    ~AquapakSprayRenderer() override;
    static void bind(ClassBinder<AquapakSprayRenderer>& b);

    // Sizes the view to the window, gives the sprite a blank picture of that size and the
    // shader the view's output.
    void refresh();
    // One frame: follow the main view's canvas transform and cover the screen.
    void follow_view();

    Viewport* get_view() const;
    const std::shared_ptr<ShaderMaterial>& get_spray_material() const { return material_; }

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    Node* level_root() const;
    void make_material();
    Transform2D main_canvas_transform() const;
    Vector2 window_size() const;

    ObjectId view_;
    std::shared_ptr<ShaderMaterial> material_;
    Vector2 last_scale_;
    Vector2 last_window_size_;
};

}  // namespace pello
