#pragma once
// ScrollContainer: shows part of one larger child. The child gets at least the container's
// size on each axis, and its minimum size on scrolling axes; it is placed at minus the
// scroll offset. Offsets are whole pixels, clamped to the scrollable range. The wheel
// scrolls by "scroll_step" pixels (theme constant, default 16); thin bars show the position.
// The child is clipped to the container's box, for drawing and for the mouse alike.

#include "engine/ui/container.h"

namespace pello {

class ScrollContainer : public Container {
    PELLO_CLASS(ScrollContainer, Container)

public:
    static constexpr real_t BAR_WIDTH = 3;

    ScrollContainer();
    static void bind(ClassBinder<ScrollContainer>& b);

    Vector2 get_scroll() const { return scroll_; }
    void set_scroll(Vector2 scroll);
    bool scroll_horizontal_enabled = true;
    bool scroll_vertical_enabled = true;
    // Largest offsets: child size minus view size, never below 0.
    Vector2 get_max_scroll() const;
    // Scrolls the least needed to show `control` (a descendant).
    void ensure_control_visible(Control* control);

protected:
    Vector2 _get_minimum_size() const override;
    void _sort_children() override;
    void _draw() override;
    void _gui_input(InputEvent& event) override;

private:
    Control* content() const;
    Vector2 scroll_;
};

}  // namespace pello
