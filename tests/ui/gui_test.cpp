/*
 * Drives buttons, check boxes and option buttons with synthetic mouse and key events and checks
 * which control, or which pass of the game, receives each one. Events enter through the fixture's
 * send, click and key helpers; results are read from widget state, from signal counters kept by
 * the fixture, or from a listener node that counts the input and unhandled passes. Where a test
 * depends on container layout, automatic sizes or deferred frees, it runs a frame before it looks
 * or clicks.
 */
#include <gtest/gtest.h>

#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/button_group.h"
#include "engine/ui/check_box.h"
#include "engine/ui/option_button.h"
#include "engine/ui/panel.h"
#include "ui_fixture.h"

namespace pello {
namespace {

// Records what reaches the game's unhandled-input pass.
class GameListener : public Node {
    PELLO_CLASS(GameListener, Node)

public:
    // Both counters count events, not clicks, so one click that nobody takes adds two: its press
    // and its release.
    int input = 0;
    int unhandled = 0;
    bool consume_input = false;

protected:
    // Counts before it marks the event handled, so a consumed event still shows up in the input
    // count.
    void _input(InputEvent& e) override {
        ++input;
        if (consume_input) e.handled = true;
    }
    void _unhandled_input(InputEvent&) override { ++unhandled; }
};

class GuiTest : public UiFixture {
protected:
    Button* button_at(Rect2 r, const char* name = "B") {
        auto* b = add<Button>(name);
        b->set_rect(r);
        return b;
    }
    // Returns an index to hand to fired(), not the number of emissions: the first call in a test
    // gives 0, the second 1. The slot and the fixture share ownership of the integer, so neither
    // depends on the other staying alive. Only emissions after this call are counted.
    int count(Object* o, const char* signal) {
        auto n = std::make_shared<int>(0);
        o->connect(signal, nullptr, [n](const Array&) { ++*n; });
        counters_.push_back(n);
        return int(counters_.size()) - 1;
    }
    int fired(int counter) const { return *counters_[size_t(counter)]; }
    std::vector<std::shared_ptr<int>> counters_;
};

TEST_F(GuiTest, ReleaseModeActsOnlyWhenLetGoOverTheButton) {
    Button* b = button_at(Rect2(10, 10, 40, 16));
    int pressed = count(b, "pressed");
    click(Vector2(20, 15));
    EXPECT_EQ(fired(pressed), 1);
    // Press, drag off, release: cancelled.
    send(InputEvent::make_mouse_button(MouseButton::Left, true, Vector2(20, 15)));
    // The second vector is the movement since the press: (200, 200) minus (20, 15). Leaving the
    // button while held must not emit pressed.
    send(InputEvent::make_mouse_motion(Vector2(200, 200), Vector2(180, 185), 1));
    EXPECT_EQ(fired(pressed), 1);
    send(InputEvent::make_mouse_button(MouseButton::Left, false, Vector2(200, 200)));
    EXPECT_EQ(fired(pressed), 1);
    // Press mode acts at once.
    b->set_action_mode(BaseButton::ACTION_MODE_PRESS);
    send(InputEvent::make_mouse_button(MouseButton::Left, true, Vector2(20, 15)));
    EXPECT_EQ(fired(pressed), 2);
    // In press mode the release adds nothing, so a full click still counts once.
    send(InputEvent::make_mouse_button(MouseButton::Left, false, Vector2(20, 15)));
    EXPECT_EQ(fired(pressed), 2);
}

TEST_F(GuiTest, ButtonGroupKeepsAtMostOnePressed) {
    auto group = std::make_shared<ButtonGroup>();
    std::vector<Button*> tabs;
    for (int i = 0; i < 3; ++i) {
        // The buttons start at x = 0, 50 and 100 and are 40 wide, so x = 10 hits the first and x =
        // 60 the second.
        Button* b = button_at(Rect2(i * 50.0, 0, 40, 16));
        b->set_button_group(group);
        tabs.push_back(b);
    }
    click(Vector2(10, 5));
    click(Vector2(60, 5));
    EXPECT_FALSE(tabs[0]->is_pressed());
    EXPECT_TRUE(tabs[1]->is_pressed());
    // The group's own record has to agree with the state of the buttons, so both are checked.
    EXPECT_EQ(group->get_pressed_button(), tabs[1]);
    // The pressed one stays down unless the group lets it go (the pause tabs do).
    click(Vector2(60, 5));
    EXPECT_TRUE(tabs[1]->is_pressed());
    group->allow_unpress = true;
    click(Vector2(60, 5));
    EXPECT_EQ(group->get_pressed_button(), nullptr);
    // Freed members leave the group.
    tabs[2]->queue_free();
    // The free is deferred, so the group's size is checked only after this frame.
    frame();
    EXPECT_EQ(group->get_buttons().size(), 2u);
}

TEST_F(GuiTest, MouseFiltersDecideWhoGetsTheClick) {
    auto* listener = add<GameListener>();
    Button* under = button_at(Rect2(0, 0, 100, 100));
    int under_pressed = count(under, "pressed");
    // Added after the button and given the same rectangle, so it lies in front of it. The order of
    // these two additions matters to the test.
    auto* cover = add<Panel>();
    cover->set_rect(Rect2(0, 0, 100, 100));
    // A panel on top stops the click: neither the button nor the game sees it.
    click(Vector2(50, 50));
    // The panel keeps its default mouse filter here, and that alone is enough to stop the click.
    EXPECT_EQ(fired(under_pressed), 0);
    EXPECT_EQ(listener->unhandled, 0);
    // Ignoring the mouse lets it through to the button below.
    cover->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    click(Vector2(50, 50));
    EXPECT_EQ(fired(under_pressed), 1);
    // Outside every control the game gets it.
    click(Vector2(300, 300));
    // The press and the release make two. The total also shows that the click which reached the
    // button left nothing for the game.
    EXPECT_EQ(listener->unhandled, 2);
}

TEST_F(GuiTest, TheTreeOffersEachEventToTheInterfaceOnceBetweenTheGamePasses) {
    auto* listener = add<GameListener>();
    auto* area = add<Control>();
    area->set_rect(Rect2(0, 0, 100, 100));
    // PASS lets the area see the event without consuming it; a filter that stops the mouse would
    // keep the motion from the unhandled pass.
    area->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    int seen = 0;
    area->connect("gui_input", nullptr, [&](const Array&) { ++seen; });
    // Nobody consumes it: every pass sees it once.
    send(InputEvent::make_mouse_motion(Vector2(50, 50), Vector2(1, 0), 0));
    EXPECT_EQ(listener->input, 1);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(listener->unhandled, 1);
    // What a node's _input takes never reaches the controls.
    listener->consume_input = true;
    send(InputEvent::make_mouse_motion(Vector2(51, 50), Vector2(1, 0), 0));
    // Only the first pass moves on, from 1 to 2; the area and the unhandled pass keep their
    // earlier counts.
    EXPECT_EQ(listener->input, 2);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(listener->unhandled, 1);
}

TEST_F(GuiTest, PassLetsTheParentSeeWhatTheChildLeaves) {
    auto* parent = add<Panel>();
    parent->set_rect(Rect2(0, 0, 100, 100));
    auto* child = parent->add_child<Control>();
    child->set_rect(Rect2(10, 10, 20, 20));
    // The child covers 10 to 30 on both axes, so the events at (15, 15) hit it first and reach the
    // parent only through this filter.
    child->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    int seen = 0;
    parent->connect("gui_input", nullptr, [&](const Array&) { ++seen; });
    send(InputEvent::make_mouse_button(MouseButton::Left, true, Vector2(15, 15)));
    EXPECT_EQ(seen, 1);
    child->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    // The filter was changed while the button was held, so this release already follows the new
    // setting.
    send(InputEvent::make_mouse_button(MouseButton::Left, false, Vector2(15, 15)));
    send(InputEvent::make_mouse_button(MouseButton::Left, true, Vector2(15, 15)));
    EXPECT_EQ(seen, 1);  // a STOP child keeps both the release and the next press
}

TEST_F(GuiTest, FocusMovesWithTheInterfaceActions) {
    auto* column = add<VBoxContainer>();
    std::vector<Button*> b;
    for (const char* n : {"A", "B", "C"}) b.push_back(column->add_child<Button>(n));
    auto* right = add<Button>("R");
    column->set_rect(Rect2(0, 0, 60, 80));
    right->set_rect(Rect2(200, 30, 40, 16));
    // The column places its buttons during this frame. Arrow keys choose by position, so they need
    // the final rectangles.
    frame();
    b[0]->grab_focus();
    key(Key::Down);
    EXPECT_TRUE(b[1]->has_focus());
    key(Key::Down);
    key(Key::Down);  // nothing further down: stays
    EXPECT_TRUE(b[2]->has_focus());
    // Focus is on C inside the column; the only button to the right of it is R, which is outside
    // that container.
    key(Key::Right);
    EXPECT_TRUE(right->has_focus());
    key(Key::Tab);  // next in tree order wraps to the first
    EXPECT_TRUE(b[0]->has_focus());
    // Tab order here is A, B, C, R. Shift+Tab from A therefore wraps backwards to R.
    key(Key::Tab, 0, KeyModifiers{true, false, false, false});
    EXPECT_TRUE(right->has_focus());
    // Accept presses the focused button; hidden controls are skipped.
    int pressed = count(right, "pressed");
    key(Key::Enter);
    EXPECT_EQ(fired(pressed), 1);
    b[1]->hide();
    b[0]->grab_focus();
    // B is skipped at once, with no frame between hiding it and pressing the key, and focus goes
    // from A to C.
    key(Key::Down);
    EXPECT_TRUE(b[2]->has_focus());
}

TEST_F(GuiTest, ArrowsReachTheGameWhenNothingHasFocus) {
    auto* listener = add<GameListener>();
    // The button exists but never takes focus; an arrow key must not pick it up by itself and be
    // consumed.
    button_at(Rect2(0, 0, 40, 16));
    key(Key::Left);
    EXPECT_EQ(listener->unhandled, 2);  // press and release
}

TEST_F(GuiTest, CheckBoxToggles) {
    auto* box = add<CheckBox>("Mute Music");
    box->set_position(Vector2(5, 5));
    // No size was set, so this frame gives the box its own size before the clicks, which land 3
    // units in from its corner.
    frame();
    std::vector<bool> seen;
    box->connect("toggled", nullptr, [&](const Array& a) { seen.push_back(a[0].as_bool()); });
    click(Vector2(8, 8));
    click(Vector2(8, 8));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(GuiTest, OptionButtonChoosesFromItsList) {
    auto* select = add<OptionButton>();
    for (const char* n : {"English [en]", "Español [es]", "Français [fr]"}) select->add_item(n);
    select->set_position(Vector2(10, 10));
    frame();
    // Nothing was selected explicitly, so the first added item is the current one.
    EXPECT_EQ(select->get_selected(), 0);
    std::vector<int> chosen;
    select->connect("item_selected", nullptr, [&](const Array& a) { chosen.push_back(int(a[0].as_int())); });
    click(select->get_rect().center());
    ASSERT_TRUE(select->is_popup_open());
    // Rows start right under the button; the third row is two rows further down.
    auto* list = select->get_node_as<Control>(NodePath("Popup/List"));
    // The list is looked up by path under the button, so renaming either node breaks this test and
    // the keyboard one below.
    ASSERT_NE(list, nullptr);
    // Rows are 12 high and start 3 below the list's top, so the third spans 27 to 39 and 3 + 2.5 *
    // 12 = 33 is its middle. A change to the row height or inset needs this number changed too.
    Vector2 third = list->get_global_rect().position + Vector2(5, 3 + 2.5 * 12);
    click(third);
    frame();
    EXPECT_FALSE(select->is_popup_open());
    EXPECT_EQ(chosen, std::vector<int>{2});
    // No ids were given to add_item, so the id equals the index.
    EXPECT_EQ(select->get_selected_id(), 2);
    // A click beside the open list closes it and selects nothing.
    click(select->get_rect().center());
    // The point is far from both the button and its list. The signal count must stay at the one
    // choice made earlier.
    click(Vector2(600, 300));
    frame();
    EXPECT_FALSE(select->is_popup_open());
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(GuiTest, OptionButtonListOpensWhereItFits) {
    const Vector2 area(640, 360);
    struct Case {
        const char* name;
        Rect2 button;
        real_t list_height;
        Rect2 list;
    };
    // Below is tried first: 20 + 18 = 38, and 38 + 90 fits in 360. In the second case 318 + 90 is
    // too tall, so the list ends at the button's top, 300 - 90 = 210. With room on neither side it
    // is pushed up to 360 - 300 = 60, over the button. A height of 500 is cut to 360 at y = 0, and
    // x is pulled back to 640 - 100 = 540.
    const Case cases[] = {
        {"room below", Rect2(10, 20, 100, 18), 90, Rect2(10, 38, 100, 90)},
        {"no room below: above", Rect2(10, 300, 100, 18), 90, Rect2(10, 210, 100, 90)},
        {"room on neither side: as low as it goes", Rect2(10, 100, 100, 18), 300, Rect2(10, 60, 100, 300)},
        {"taller than the area", Rect2(10, 100, 100, 18), 500, Rect2(10, 0, 100, 360)},
        {"past the right edge", Rect2(600, 20, 100, 18), 90, Rect2(540, 38, 100, 90)},
    };
    for (const Case& c : cases) {
        const Rect2 got = OptionButton::list_rect(c.button, c.list_height, area);
        EXPECT_EQ(got.position, c.list.position) << c.name;
        EXPECT_EQ(got.size, c.list.size) << c.name;
    }
}

TEST_F(GuiTest, OptionButtonListLinesUpWithTheButtonAtAnyScaleAndTakesKeys) {
    // A page drawn at twice the interface scale, itself at twice the window's pixels.
    gui().set_viewport_size(Vector2(1280, 720));
    // The area is then 640 x 360, and the page's own scale of 2 comes on top of that.
    gui().set_ui_scale(2);
    auto* page = add<Control>();
    page->set_rect(Rect2(20, 10, 300, 170));
    page->set_scale(Vector2(2, 2));
    auto* select = page->add_child<OptionButton>();
    for (const char* n : {"English [en]", "Español [es]", "Français [fr]"}) select->add_item(n);
    select->set_rect(Rect2(5, 20, 80, 14));
    select->grab_focus();
    frame();
    // Connected before the list first opens, so a stray cancel while opening would be counted as
    // well.
    const int cancelled = count(select, "popup_cancelled");
    std::vector<int> chosen;
    select->connect("item_selected", nullptr, [&](const Array& a) { chosen.push_back(int(a[0].as_int())); });

    key(Key::Enter);
    ASSERT_TRUE(select->is_popup_open());
    auto* list = select->get_node_as<Control>(NodePath("Popup/List"));
    ASSERT_NE(list, nullptr);
    // Both are compared in global space because the button's own rectangle is in the page's scaled
    // coordinates. The rows must start at the button's bottom edge and be exactly as wide.
    const Rect2 button = select->get_global_rect(), rows = list->get_global_rect();
    EXPECT_EQ(rows.position, Vector2(button.position.x, button.end().y));
    EXPECT_EQ(rows.size.x, button.size.x);
    EXPECT_TRUE(list->has_focus());

    key(Key::Escape);
    frame();
    EXPECT_FALSE(select->is_popup_open());
    EXPECT_EQ(fired(cancelled), 1);
    // Focus has to come back to the button, or the next Enter would not open the list again.
    EXPECT_TRUE(select->has_focus());

    // This Enter opens the list on item 0, two Downs move to item 2, and the last Enter chooses
    // it.
    key(Key::Enter);
    key(Key::Down);
    key(Key::Down);
    key(Key::Enter);
    frame();
    EXPECT_FALSE(select->is_popup_open());
    EXPECT_EQ(chosen, std::vector<int>{2});

    // Hidden with its list open, it closes the list.
    key(Key::Enter);
    ASSERT_TRUE(select->is_popup_open());
    // The page is hidden, not the button itself, and the list must be closed by the time this call
    // returns; no frame runs before the check.
    page->set_visible(false);
    EXPECT_FALSE(select->is_popup_open());
}

}  // namespace
}  // namespace pello
