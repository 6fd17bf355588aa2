/*
 * Draws a groove with a thumb and turns a left press or drag on it into a fraction for on_seek,
 * leaving the thumb where it is until set_thumb gives it a new place.
 */
#include "game/scenes/menus/level_designer/ld_scroll_bar.h"

#include <algorithm>

#include "engine/core/class_binder.h"

namespace pello {

namespace {
// Palette ink_soft for the groove, fog for the thumb.
constexpr Color GROOVE{0.231f, 0.192f, 0.322f, 1.0f};
constexpr Color THUMB{0.788f, 0.761f, 0.839f, 1.0f};
}  // namespace

void LdScrollBar::bind(ClassBinder<LdScrollBar>& b) {
    b.method("get_thumb_top", &LdScrollBar::get_thumb_top).method("get_thumb_height", &LdScrollBar::get_thumb_height);
}

void LdScrollBar::set_thumb(real_t top, real_t height) {
    // Since this runs every frame, an unchanged thumb must not ask for a redraw.
    if (top == thumb_top_ && height == thumb_height_) return;
    thumb_top_ = top;
    thumb_height_ = height;
    update();
}

void LdScrollBar::_gui_input(InputEvent& event) {
    bool press = event.is_mouse_button() && event.button_index == MouseButton::Left && event.pressed;
    bool drag = event.is_mouse_motion() && (event.button_mask & 1u);
    if (!press && !drag) return;
    accept_event();
    // With a bar 180 high and a thumb of 72 the travel is 108, so a pointer at 90 gives (90 - 36)
    // / 108 = 0.5.
    real_t travel = get_size().y - thumb_height_;
    // The thumb's middle follows the pointer.
    real_t fraction = travel > 0 ? (event.position.y - thumb_height_ / 2) / travel : 0;
    if (on_seek) on_seek(std::clamp(fraction, real_t(0), real_t(1)));
}

void LdScrollBar::_draw() {
    Vector2 size = get_size();
    draw_rect(Rect2(Vector2(0, 0), size), GROOVE);
    if (thumb_height_ > 0) draw_rect(Rect2(Vector2(0, thumb_top_), Vector2(size.x, thumb_height_)), THUMB);
}

}  // namespace pello
