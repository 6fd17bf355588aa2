/*
 * Redraws the rectangle whenever its colour or size is set, through update(), and draws nothing
 * while either side of the size is zero or negative.
 */
#include "engine/render/color_rect.h"

namespace pello {

void ColorRect::bind(ClassBinder<ColorRect>& b) {
    b.property("color", &ColorRect::get_color, &ColorRect::set_color)
        .property("size", &ColorRect::get_size, &ColorRect::set_size);
}

void ColorRect::set_color(Color color) {
    color_ = color;
    update();
}

void ColorRect::set_size(Vector2 size) {
    size_ = size;
    update();
}

void ColorRect::_draw() {
    if (size_.x > 0 && size_.y > 0) draw_rect(get_rect(), color_);
}

}  // namespace pello
