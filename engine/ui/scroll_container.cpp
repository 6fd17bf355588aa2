/*
 * Shows a window onto one child by placing it at the negated scroll offset. _sort_children() sizes
 * the child and pulls an old offset back into range, while wheel input and
 * ensure_control_visible() only work out a wanted offset and leave rounding and clamping to
 * set_scroll(). The range is derived from the child's current size on each call, so the child must
 * be sized before get_max_scroll() is asked.
 */
#include "engine/ui/scroll_container.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/style_box.h"

namespace pello {

ScrollContainer::ScrollContainer() {
    set_mouse_filter(MOUSE_FILTER_PASS);
    set_clip_children(true);
}

void ScrollContainer::bind(ClassBinder<ScrollContainer>& b) {
    b.property("scroll", &ScrollContainer::get_scroll, &ScrollContainer::set_scroll, PropertyUsage::NONE)
        .field("scroll_horizontal_enabled", &ScrollContainer::scroll_horizontal_enabled)
        .field("scroll_vertical_enabled", &ScrollContainer::scroll_vertical_enabled);
}

// Only the first child in sorted order is scrolled and laid out; null when there is none.
Control* ScrollContainer::content() const {
    std::vector<Control*> kids = get_sorted_children();
    return kids.empty() ? nullptr : kids.front();
}

Vector2 ScrollContainer::_get_minimum_size() const {
    // Scrolling axes need no room; the others need the child's.
    Control* c = content();
    if (!c) return Vector2();
    Vector2 m = c->get_combined_minimum_size();
    return Vector2(scroll_horizontal_enabled ? 0 : m.x, scroll_vertical_enabled ? 0 : m.y);
}

Vector2 ScrollContainer::get_max_scroll() const {
    Control* c = content();
    if (!c) return Vector2();
    return Vector2(std::max<real_t>(0, c->get_size().x - get_size().x), std::max<real_t>(0, c->get_size().y - get_size().y));
}

void ScrollContainer::set_scroll(Vector2 s) {
    Vector2 max = get_max_scroll();
    // A child 300 wide in a view of 100 has a maximum of 200, so a request for 250 becomes 200.
    s = Vector2(std::clamp<real_t>(std::round(s.x), 0, max.x), std::clamp<real_t>(std::round(s.y), 0, max.y));
    if (s == scroll_) return;
    scroll_ = s;
    if (Control* c = content()) c->set_position(-scroll_);
    update();
}

void ScrollContainer::_sort_children() {
    Control* c = content();
    if (!c) return;
    Vector2 m = c->get_combined_minimum_size();
    Vector2 size = get_size();
    // A scrolling axis lets the child outgrow the view: minimum 250 in a view of 100 gives 250. A
    // fixed axis gets exactly the container's size.
    if (scroll_horizontal_enabled) size.x = std::max(size.x, m.x);
    if (scroll_vertical_enabled) size.y = std::max(size.y, m.y);
    c->set_rect(Rect2(Vector2(), size));
    // Must follow set_rect(), since the range depends on the child's new size. If the child shrank
    // so that the maximum is now 150, an offset of 180 drops to 150.
    Vector2 max = get_max_scroll();
    scroll_ = Vector2(std::min(scroll_.x, max.x), std::min(scroll_.y, max.y));
    c->set_position(-scroll_);
}

void ScrollContainer::ensure_control_visible(Control* control) {
    Control* c = content();
    if (!c || !control || !c->is_ancestor_of(control)) return;
    Rect2 r = control->get_global_rect();
    Rect2 view = get_global_rect();
    Vector2 s = scroll_;
    // Both rectangles are global and already include the current scroll, so the overhang is the
    // distance to add. A control ending at 150 in a view ending at 100 scrolls by 50. One that
    // sticks out at both ends is aligned by neither branch's far edge: the first branch wins and
    // shows its start.
    if (r.position.y < view.position.y) s.y -= view.position.y - r.position.y;
    else if (r.end().y > view.end().y) s.y += r.end().y - view.end().y;
    if (r.position.x < view.position.x) s.x -= view.position.x - r.position.x;
    else if (r.end().x > view.end().x) s.x += r.end().x - view.end().x;
    set_scroll(s);
}

void ScrollContainer::_gui_input(InputEvent& event) {
    if (!event.is_mouse_button() || !event.pressed) return;
    int step = get_theme_constant("scroll_step");
    // Covers a theme that gives no positive step.
    if (step <= 0) step = 16;
    Vector2 s = scroll_;
    bool horizontal = event.modifiers.shift;
    switch (event.button_index) {
        case MouseButton::WheelUp: (horizontal ? s.x : s.y) -= step; break;
        case MouseButton::WheelDown: (horizontal ? s.x : s.y) += step; break;
        case MouseButton::WheelLeft: s.x -= step; break;
        case MouseButton::WheelRight: s.x += step; break;
        // Other buttons leave without accepting the event.
        default: return;
    }
    if (s != scroll_) {
        set_scroll(s);
        accept_event();
    }
}

void ScrollContainer::_draw() {
    Control* c = content();
    if (!c) return;
    Vector2 max = get_max_scroll();
    auto track = get_theme_stylebox("scroll");
    auto grab = get_theme_stylebox("grabber");
    // A positive range also means that the divisions by max.y and by the child's height below are
    // never by zero.
    if (max.y > 0 && track && grab) {
        Rect2 t(get_size().x - BAR_WIDTH, 0, BAR_WIDTH, get_size().y);
        track->draw(*this, t);
        // The grabber's share of the track equals the view's share of the child, with at least 4
        // pixels. A view of 100 on a child of 400 gives 25; at scroll 150 of 300 it sits at
        // floor(75 * 150 / 300) = 37.
        real_t len = std::max<real_t>(4, std::floor(t.size.y * get_size().y / c->get_size().y));
        real_t y = std::floor((t.size.y - len) * scroll_.y / max.y);
        grab->draw(*this, Rect2(t.position.x, y, BAR_WIDTH, len));
    }
    if (max.x > 0 && track && grab) {
        Rect2 t(0, get_size().y - BAR_WIDTH, get_size().x, BAR_WIDTH);
        track->draw(*this, t);
        real_t len = std::max<real_t>(4, std::floor(t.size.x * get_size().x / c->get_size().x));
        real_t x = std::floor((t.size.x - len) * scroll_.x / max.x);
        grab->draw(*this, Rect2(x, t.position.y, len, BAR_WIDTH));
    }
}

}  // namespace pello
