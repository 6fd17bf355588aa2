#include "game/scenes/menus/level_designer/designer_grid.h"

#include <cmath>

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/render/camera_2d.h"

namespace pello {

DesignerGrid::DesignerGrid() { set_z_index(-50); }

void DesignerGrid::bind(ClassBinder<DesignerGrid>&) {}

void DesignerGrid::_process(double /*delta*/) {
    auto* camera = dynamic_cast<Camera2D*>(get_node_or_null("../Camera"));
    if (camera && camera->get_position() != drawn_at_) update();
}

void DesignerGrid::_draw() {
    auto* camera = dynamic_cast<Camera2D*>(get_node_or_null("../Camera"));
    if (!camera) return;
    Vector2 top_left = camera->get_position();
    drawn_at_ = top_left;
    Vector2 size = camera->get_view_size() * camera->get_zoom();
    draw_rect(Rect2(top_left, size), Color(0.16f, 0.15f, 0.24f, 1));
    auto first = [](real_t v) { return int(std::floor(v / CELL)) * CELL; };
    Color minor(1, 1, 1, 0.06f), major(1, 1, 1, 0.14f), axis(0.6f, 0.85f, 1, 0.45f);
    for (int x = first(top_left.x); x <= top_left.x + size.x; x += CELL) {
        Color c = x == 0 ? axis : (x % MAJOR == 0 ? major : minor);
        draw_line(Vector2(real_t(x), top_left.y), Vector2(real_t(x), top_left.y + size.y), c, 1);
    }
    for (int y = first(top_left.y); y <= top_left.y + size.y; y += CELL) {
        Color c = y == 0 ? axis : (y % MAJOR == 0 ? major : minor);
        draw_line(Vector2(top_left.x, real_t(y)), Vector2(top_left.x + size.x, real_t(y)), c, 1);
    }
}

}  // namespace pello
