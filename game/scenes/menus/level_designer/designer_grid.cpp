/*
 * Paints one rectangle that follows the camera, covering just the part of the level in view, and
 * lets a shader draw over it. Each frame _process passes the camera's position and zoom to the
 * material, then asks for a redraw only if the rectangle differs from the one _draw last recorded.
 */
#include "game/scenes/menus/level_designer/designer_grid.h"

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/render/camera_2d.h"
#include "engine/render/shader.h"
#include "engine/render/shader_material.h"

namespace pello {

DesignerGrid::DesignerGrid() { set_z_index(-50); }

void DesignerGrid::bind(ClassBinder<DesignerGrid>&) {}

Color DesignerGrid::background_color() {
    return Color(BACKGROUND.r * BACKGROUND_TINT, BACKGROUND.g * BACKGROUND_TINT, BACKGROUND.b * BACKGROUND_TINT, 1);
}

Camera2D* DesignerGrid::camera() const { return dynamic_cast<Camera2D*>(get_node_or_null("../Camera")); }

void DesignerGrid::_ready() {
    material_ = std::make_shared<ShaderMaterial>();
    std::string error;
    auto shader = ResourceCache::get().load_as<Shader>(SHADER_PATH, &error);
    if (!shader) log_error("DesignerGrid::_ready: " + error);
    material_->set_shader(shader);
    set_material(material_);
}

void DesignerGrid::_process(double /*delta*/) {
    Camera2D* cam = camera();
    if (!cam) return;
    // View size times camera zoom is the visible size in level pixels: a view 1280 wide at zoom
    // 0.5 shows 640 of them.
    Vector2 size = cam->get_view_size() * cam->get_zoom();
    if (material_) {
        material_->set_shader_param("camera_position", cam->get_position());
        material_->set_shader_param("view_zoom", cam->get_zoom().x);
    }
    // The rectangle only needs drawing again when the view moves or changes size.
    if (cam->get_position() != drawn_at_ || size != drawn_size_) update();
}

void DesignerGrid::_draw() {
    Camera2D* cam = camera();
    if (!cam) return;
    // Remembering what was drawn keeps _process from asking again while the view stands still;
    // drawn_at_ starts at 1e30 so that the first comparison differs.
    drawn_at_ = cam->get_position();
    drawn_size_ = cam->get_view_size() * cam->get_zoom();
    draw_rect(Rect2(drawn_at_, drawn_size_), background_color());
}

}  // namespace pello
