/*
 * Checks where controls end up: anchors and margins, interface scale, minimum sizes, and the box,
 * grid, margin, center and scroll containers. Plain controls follow a change at once, so those
 * tests read rectangles straight after a setter. Containers place their children later, so their
 * tests set everything up, run a frame and only then compare. Tests that compare fixed positions
 * override the theme's separations, which keeps the numbers independent of the theme.
 */
#include <gtest/gtest.h>

#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_container.h"
#include "ui_fixture.h"

namespace pello {
namespace {

class LayoutTest : public UiFixture {
protected:
    // Adds an otherwise empty control whose minimum size alone drives the layout; the parent owns
    // it. By default it fills its slot on both axes without asking for spare room.
    Control* sized(Node* parent, Vector2 min, int hflags = Control::SIZE_FILL, int vflags = Control::SIZE_FILL) {
        auto* c = parent->add_child<Control>();
        c->set_custom_minimum_size(min);
        c->set_h_size_flags(hflags);
        c->set_v_size_flags(vflags);
        return c;
    }
};

TEST_F(LayoutTest, AnchorsAndMarginsFollowTheParentSize) {
    struct Case {
        real_t anchors[4];
        real_t margins[4];
        Rect2 at_640;  // in a 640 x 360 area
        Rect2 at_320;  // after resizing the area to 320 x 180
    };
    // Each edge is its anchor times the parent's size plus its margin. In the third row the left
    // edge is 640 - 30 = 610 and the right 640 - 10 = 630, so the width stays 20 at either size.
    // In the fourth, 320 - 160 = 160 becomes 160 - 160 = 0 in the smaller area.
    const Case cases[] = {
        {{0, 0, 0, 0}, {10, 20, 50, 40}, Rect2(10, 20, 40, 20), Rect2(10, 20, 40, 20)},
        {{0, 0, 1, 1}, {4, 4, -4, -4}, Rect2(4, 4, 632, 352), Rect2(4, 4, 312, 172)},
        {{1, 1, 1, 1}, {-30, -20, -10, -5}, Rect2(610, 340, 20, 15), Rect2(290, 160, 20, 15)},
        {{0.5, 0, 0.5, 0}, {-160, 5, 160, 80}, Rect2(160, 5, 320, 75), Rect2(0, 5, 320, 75)},
        // The HUD's Stats panel pulled inward by the pause offset.
        {{0, 0, 1, 1}, {37, 19, -37, -33}, Rect2(37, 19, 566, 308), Rect2(37, 19, 246, 128)},
    };
    for (const Case& c : cases) {
        auto* ctl = add<Control>();
        for (int s = 0; s < 4; ++s) {
            ctl->set_anchor(Control::Side(s), c.anchors[s], true);
            // Set after the anchor, so the case's margin stands whatever the anchor call did to
            // it.
            ctl->set_margin(Control::Side(s), c.margins[s]);
        }
        gui().set_viewport_size(Vector2(640, 360));
        EXPECT_EQ(ctl->get_rect(), c.at_640);
        gui().set_viewport_size(Vector2(320, 180));
        EXPECT_EQ(ctl->get_rect(), c.at_320);
        ctl->queue_free();
        frame();
    }
}

TEST_F(LayoutTest, InterfaceScaleShrinksTheAreaAndScalesTheDrawing) {
    auto* full = add<Control>();
    full->set_anchors_and_margins_preset(Control::PRESET_FULL_RECT);
    gui().set_viewport_size(Vector2(1920, 1080));
    gui().set_ui_scale(3);
    EXPECT_EQ(full->get_size(), Vector2(640, 360));
    // The global transform includes the interface scale, so it gives window pixels: 10 * 3 = 30.
    EXPECT_EQ(full->get_global_transform().xform(Vector2(10, 10)), Vector2(30, 30));
    gui().set_viewport_size(Vector2(1366, 768));  // 455.33 x 256 rounds up
    // Rounding down would give 455 * 3 = 1365 and leave the last pixel column of the window
    // uncovered; 456 * 3 = 1368 reaches past it.
    EXPECT_EQ(full->get_size(), Vector2(456, 256));
}

TEST_F(LayoutTest, TheInterfaceFollowsTheWindowSize) {
    struct Case {
        Vector2 window;
        int scale;
    };
    // The scale is the largest whole number at which 640 x 360 still fits on both axes, but at
    // least 1. A width of 1919 misses three by one pixel and gives 2; 3840 x 1600 would allow 6
    // across but only 4 down.
    for (Case c : {Case{{640, 360}, 1}, Case{{1919, 1080}, 2}, Case{{1920, 1080}, 3}, Case{{3840, 1600}, 4},
                   Case{{100, 100}, 1}})
        EXPECT_EQ(GuiRoot::scale_for_window(c.window), c.scale) << c.window.x << "x" << c.window.y;

    auto* full = add<Control>();
    full->set_anchors_and_margins_preset(Control::PRESET_FULL_RECT);
    Vector2i window(1920, 1080);
    // The source is read once right here, as the next check runs without a frame, and then again
    // on each frame. It captures the variable by reference, so assigning to it acts as resizing
    // the window.
    gui().set_window_size_source([&] { return window; });
    EXPECT_EQ(gui().get_ui_scale(), 3);
    EXPECT_EQ(full->get_size(), Vector2(640, 360));
    window = Vector2i(1280, 720);
    frame();
    EXPECT_EQ(gui().get_ui_scale(), 2);
    // A scale chosen in between stays until the window changes; a minimised one changes nothing.
    gui().set_ui_scale(1);
    frame();
    EXPECT_EQ(gui().get_ui_scale(), 1);
    // A zero size differs from the last one but must not count as a resize, or the chosen scale of
    // 1 would be recalculated.
    window = Vector2i(0, 0);
    frame();
    EXPECT_EQ(gui().get_ui_scale(), 1);
    // The area still comes from the last real window, 1280 x 720 at scale 1.
    EXPECT_EQ(full->get_size(), Vector2(1280, 720));
}

TEST_F(LayoutTest, MinimumSizeGrowsByTheGrowDirection) {
    struct Case {
        Control::GrowDirection grow;
        real_t x, width;
    };
    for (Case c : {Case{Control::GROW_END, 100, 50}, Case{Control::GROW_BEGIN, 80, 50}, Case{Control::GROW_BOTH, 90, 50}}) {
        auto* ctl = add<Control>();
        ctl->set_h_grow_direction(c.grow);
        ctl->set_rect(Rect2(100, 0, 30, 10));
        // Set after the rectangle, so the control has to grow from 30 to 50. The extra 20 goes
        // right, left (100 - 20 = 80) or half to each side (100 - 10 = 90).
        ctl->set_custom_minimum_size(Vector2(50, 0));
        EXPECT_EQ(ctl->get_position().x, c.x);
        EXPECT_EQ(ctl->get_size().x, c.width);
    }
}

TEST_F(LayoutTest, BoxSharesSpareRoomByStretchRatio) {
    auto* box = add<HBoxContainer>();
    box->add_theme_constant_override("separation", 2);
    Control* fixed = sized(box, Vector2(20, 10));
    Control* one = sized(box, Vector2(10, 5), Control::SIZE_EXPAND_FILL, Control::SIZE_SHRINK_CENTER);
    Control* two = sized(box, Vector2(10, 5), Control::SIZE_EXPAND_FILL);
    two->set_stretch_ratio(2);
    box->set_rect(Rect2(0, 0, 124, 20));
    frame();
    // 20 + 10 + 10 plus two gaps of 2 make 44 across; the tallest child gives the 10.
    EXPECT_EQ(box->get_combined_minimum_size(), Vector2(44, 10));
    // Spare 80: one gets floor(80/3) = 26, two the rest (54).
    EXPECT_EQ(fixed->get_rect(), Rect2(0, 0, 20, 20));
    EXPECT_EQ(one->get_rect(), Rect2(22, 7, 36, 5));  // centred across: (20 - 5) / 2
    // It starts at 22 + 36 + 2 = 60 and is 10 + 54 = 64 wide, so the row ends at exactly 124.
    // Giving the rounding remainder to the last child is what leaves no gap.
    EXPECT_EQ(two->get_rect(), Rect2(60, 0, 64, 20));
}

TEST_F(LayoutTest, VerticalBoxAlignsWhenNothingExpands) {
    auto* box = add<VBoxContainer>();
    box->add_theme_constant_override("separation", 0);
    box->set_alignment(TextAlign::RIGHT);  // the end of the column
    Control* a = sized(box, Vector2(5, 10));
    box->set_rect(Rect2(0, 0, 30, 100));
    frame();
    EXPECT_EQ(a->get_rect(), Rect2(0, 90, 30, 10));
    // A hidden child leaves the layout; the box re-sorts on the next flush.
    Control* b = sized(box, Vector2(5, 20));
    frame();
    // Both children together take 30 of the 100, so the first moves up to 70.
    EXPECT_EQ(a->get_position().y, 70);
    b->hide();
    frame();
    EXPECT_EQ(a->get_position().y, 90);
}

TEST_F(LayoutTest, GridColumnsTakeTheirWidestCell) {
    auto* grid = add<GridContainer>();
    grid->add_theme_constant_override("h_separation", 1);
    grid->add_theme_constant_override("v_separation", 2);
    grid->set_columns(2);
    Control* c0 = sized(grid, Vector2(10, 5));
    Control* c1 = sized(grid, Vector2(4, 8));
    Control* c2 = sized(grid, Vector2(12, 3));
    frame();
    // The first column is as wide as its third cell, 12, and the first row as tall as its second
    // cell, 8. The empty fourth place adds nothing.
    EXPECT_EQ(grid->get_combined_minimum_size(), Vector2(12 + 1 + 4, 8 + 2 + 3));
    EXPECT_EQ(c0->get_rect(), Rect2(0, 0, 12, 8));
    EXPECT_EQ(c1->get_rect(), Rect2(13, 0, 4, 8));
    EXPECT_EQ(c2->get_rect(), Rect2(0, 10, 12, 3));
    // The map page's switch from 2 to 6 columns puts everything on one row.
    grid->set_columns(6);
    frame();
    // Each cell now has a column of its own, so the first shrinks back to 10 and the third starts
    // at 16. Its height becomes 8, that of the shared row.
    EXPECT_EQ(c2->get_rect(), Rect2(10 + 1 + 4 + 1, 0, 12, 8));
}

TEST_F(LayoutTest, MarginAndCenterContainers) {
    auto* margin = add<MarginContainer>();
    for (const char* side : {"margin_left", "margin_top", "margin_right", "margin_bottom"})
        margin->add_theme_constant_override(side, 3);
    Control* inner = sized(margin, Vector2(10, 10));
    margin->set_rect(Rect2(0, 0, 50, 40));
    auto* center = add<CenterContainer>();
    Control* mid = sized(center, Vector2(11, 6));
    center->set_rect(Rect2(0, 0, 40, 20));
    frame();
    // The margins take 3 from each side: 50 - 6 = 44 and 40 - 6 = 34.
    EXPECT_EQ(inner->get_rect(), Rect2(3, 3, 44, 34));
    EXPECT_EQ(margin->get_combined_minimum_size(), Vector2(16, 16));
    EXPECT_EQ(mid->get_rect(), Rect2(14, 7, 11, 6));  // floor((40 - 11) / 2)
}

TEST_F(LayoutTest, ScrollKeepsTheOffsetInRange) {
    auto* scroll = add<ScrollContainer>();
    // With horizontal scrolling off, the column is given the view's full width of 100 instead of
    // its own minimum of 10.
    scroll->scroll_horizontal_enabled = false;
    auto* column = scroll->add_child<VBoxContainer>();
    for (int i = 0; i < 10; ++i) sized(column, Vector2(10, 20));
    scroll->set_rect(Rect2(0, 0, 100, 50));
    frame();
    // Read from the theme rather than overridden, so the content height below is right for
    // whatever value it has.
    int sep = column->get_theme_constant("separation");
    real_t content = 10 * 20 + 9 * sep;
    EXPECT_EQ(column->get_size(), Vector2(100, content));
    EXPECT_EQ(scroll->get_max_scroll(), Vector2(0, content - 50));
    scroll->set_scroll(Vector2(0, 1e6));
    EXPECT_EQ(scroll->get_scroll().y, content - 50);
    // Scrolling moves the child the opposite way, so its position is the negated, clamped offset.
    EXPECT_EQ(column->get_position().y, -(content - 50));
    scroll->set_scroll(Vector2(0, -5));
    EXPECT_EQ(scroll->get_scroll().y, 0);
    // The wheel scrolls; growing the view past the content clamps the offset back.
    send(InputEvent::make_mouse_button(MouseButton::WheelDown, true, Vector2(50, 25)));
    // One wheel step moves 16 from the offset of 0 set just before.
    EXPECT_EQ(scroll->get_scroll().y, 16);
    scroll->set_size(Vector2(100, 400));
    frame();
    EXPECT_EQ(scroll->get_scroll().y, 0);
}

}  // namespace
}  // namespace pello
