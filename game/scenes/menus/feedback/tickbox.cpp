/*
 * Keeps a tick box's logical state apart from the picture it shows. A press changes the state at
 * once through toggle, while _process moves the frame on over time and _draw paints whatever frame
 * is current. Frame changes go through show_frame, which asks for a redraw only when the number
 * differs.
 */
#include "game/scenes/menus/feedback/tickbox.h"

#include "engine/core/class_binder.h"
#include "game/scenes/menus/feedback/feedback_sound.h"

namespace pello {

Tickbox::Tickbox() {
    set_focus_mode(FOCUS_ALL);
    set_custom_minimum_size(Vector2(SIDE, SIDE));
}

void Tickbox::bind(ClassBinder<Tickbox>& b) {
    b.property("ticked", [](const Tickbox& t) { return t.pressed; }, &Tickbox::set_pressed);
}

void Tickbox::show_frame(int frame) {
    if (frame_ == frame) return;
    frame_ = frame;
    update();
}

void Tickbox::set_pressed(bool value) {
    pressed = value;
    animating_ = false;
    show_frame(value ? FRAME_TICKED : FRAME_UNTICKED);
}

void Tickbox::_pressed() { toggle(); }

void Tickbox::toggle() {
    pressed = !pressed;
    if (pressed) {
        // No real frame is -1, so show_frame cannot return early and the animation starts with a
        // redraw even when frame 0 is already up.
        frame_ = -1;
        show_frame(FRAME_UNTICKED);
        animating_ = true;
        frame_time_ = 0;
        FeedbackSound::play(*this, "Confirm");
    } else {
        animating_ = false;
        show_frame(FRAME_UNTICKED);
        FeedbackSound::play(*this, "Back");
    }
}

void Tickbox::_process(double delta) {
    if (!animating_) return;
    frame_time_ += delta;
    // A long delta can cover several frames: 0.1 s takes one step of 1/15 s and carries about
    // 0.033 s over, while 0.2 s reaches the ticked frame and stops there.
    while (animating_ && frame_time_ >= FRAME_TIME) {
        frame_time_ -= FRAME_TIME;
        show_frame(frame_ + 1);
        if (frame_ >= FRAME_TICKED) animating_ = false;
    }
}

void Tickbox::_draw() {
    const Color ink(0.114f, 0.102f, 0.169f);
    const Color paper(1.0f, 0.98f, 0.94f);
    const Color tick(0.25f, 0.6f, 0.3f);
    Rect2 box(Vector2(), Vector2(SIDE, SIDE));
    draw_rect(box, paper);
    draw_rect(box, has_focus() ? tick : ink, false, 1);
    // Frame 1 draws the tick's short stroke, frame 2 the whole tick.
    if (frame_ >= 1) draw_line(Vector2(2, 5), Vector2(4, 8), tick, 2);
    if (frame_ >= 2) draw_line(Vector2(4, 8), Vector2(8, 2), tick, 2);
}

}  // namespace pello
