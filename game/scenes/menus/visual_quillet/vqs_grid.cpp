/*
 * Paints a dark background with dots that shift against the camera position, and repaints when
 * that position is set.
 */
#include "game/scenes/menus/visual_quillet/vqs_grid.h"

#include <cmath>

#include "engine/core/class_binder.h"

namespace pello {

VqsGrid::VqsGrid() { set_mouse_filter(MOUSE_FILTER_IGNORE); }

void VqsGrid::bind(ClassBinder<VqsGrid>& b) {
    b.property("camera_position", &VqsGrid::get_camera_position, &VqsGrid::set_camera_position);
}

void VqsGrid::set_camera_position(Vector2 pos) {
    camera_position_ = pos;
    update();
}

void VqsGrid::_draw() {
    const Vector2 size = get_size();
    draw_rect(Rect2(Vector2(), size), Color(0.11f, 0.1f, 0.17f, 1));
    // Only the remainder counts, as the dots repeat every CELL: at camera x 35, ox is -3 and dots
    // fall at -3, 13, 29.
    const real_t ox = -std::fmod(camera_position_.x, real_t(CELL));
    const real_t oy = -std::fmod(camera_position_.y, real_t(CELL));
    const Color dot(0.25f, 0.24f, 0.33f, 1);
    for (real_t y = oy - CELL; y < size.y; y += CELL) {
        for (real_t x = ox - CELL; x < size.x; x += CELL) draw_rect(Rect2(x, y, 1, 1), dot);
    }
}

}  // namespace pello
