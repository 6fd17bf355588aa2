// The options page's touch settings: shown instead of the key list while touch control is
// on, and acting on the touch controls (layout, size, sides).

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input_event.h"
#include "engine/ui/check_box.h"
#include "game/classes/global/touch_controls.h"
#include "game/gui/options/change_size.h"
#include "game/gui/options/layout_select.h"
#include "game/gui/options/options_menu.h"
#include "game/gui/options/swap_sides.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

// Runs the options page as the current scene. page_ and controls_ point into the tree owned by
// run_ and must not outlive it.
class TouchOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        run_ = std::make_unique<GameRun>("gui/options/options_menu");
        run_->step();
        page_ = dynamic_cast<OptionsMenu*>(run_->tree.get_current_scene());
        ASSERT_NE(page_, nullptr);
        controls_ = TouchControls::of(*page_);
        ASSERT_NE(controls_, nullptr);
    }
    // Gives null both when the node is missing and when it is of another type, so a wrong T looks
    // like a wrong name.
    template <class T>
    T* find(const char* name) const {
        return dynamic_cast<T*>(page_->find_node(name));
    }
    // Sends the press and the release in separate steps, so the page sees a full click. The named
    // control must exist, as the result of find() is used unchecked.
    void click(const char* name) {
        const Vector2 at = find<Control>(name)->get_global_rect().center();
        for (bool down : {true, false}) {
            InputEvent e = InputEvent::make_mouse_button(MouseButton::Left, down, at);
            run_->tree.input_event(e);
            run_->step();
        }
    }
    void touch_on() {
        find<CheckBox>("TouchControls")->set_pressed(true);
        // The page writes the box back in its frame; the buttons' layer follows the next one.
        run_->step(2);
    }

    std::unique_ptr<GameRun> run_;
    OptionsMenu* page_ = nullptr;
    TouchControls* controls_ = nullptr;
};

// Checks both menus before and after the switch, so that a page showing both or neither would
// fail.
TEST_F(TouchOptionsTest, TouchMenuReplacesTheKeyListWhileTouchIsOn) {
    EXPECT_TRUE(find<CanvasItem>("ButtonMenu")->is_visible());
    EXPECT_FALSE(find<CanvasItem>("TouchMenu")->is_visible());
    touch_on();
    EXPECT_TRUE(run_->singleton().touch_control);
    EXPECT_FALSE(find<CanvasItem>("ButtonMenu")->is_visible());
    EXPECT_TRUE(find<CanvasItem>("TouchMenu")->is_visible());
    EXPECT_TRUE(controls_->is_visible());
}

TEST_F(TouchOptionsTest, LayoutSelectorListsAndSelectsTheLayouts) {
    auto* select = find<LayoutSelect>("LayoutSelect");
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->get_item_count(), 3);
    EXPECT_EQ(select->get_item_text(0), "New");
    EXPECT_EQ(select->get_item_text(1), "One-finger");
    EXPECT_EQ(select->get_item_text(2), "Classic");
    EXPECT_EQ(select->get_selected(), 0);
    // Emits the selector's signal directly instead of opening its list. Index 1 must lead to the
    // layout id "one-finger", which differs from the text shown.
    select->emit_signal("item_selected", 1);
    EXPECT_EQ(controls_->current_layout, "one-finger");
}

TEST_F(TouchOptionsTest, SizeButtonsGrowWithoutLimitAndShrinkToTwo) {
    struct Case {
        int scale;
        int step;
        int after;
    };
    // The lower limit applies to the result: 2 - 1 and even 1 - 1 come back as 2, while 9 + 1
    // passes to 10 unhindered.
    for (const Case& c : {Case{2, 1, 3}, Case{9, 1, 10}, Case{3, -1, 2}, Case{2, -1, 2}, Case{1, -1, 2}}) {
        EXPECT_EQ(ChangeSize::next_scale(c.scale, c.step), c.after) << c.scale << " " << c.step;
    }
    // The touch menu starts hidden, so touch control is turned on before its buttons are clicked.
    touch_on();
    // From 4 the clicks give 5, 4 and 3, which stays clear of the limit at 2 and shows that each
    // click counts once.
    controls_->button_scale = 4;
    click("SizeUp");
    EXPECT_EQ(controls_->button_scale, 5);
    click("SizeDown");
    click("SizeDown");
    EXPECT_EQ(controls_->button_scale, 3);
}

TEST_F(TouchOptionsTest, SwapButtonSwapsTheSides) {
    touch_on();
    click("SwapSides");
    // Starting from {0, 1, 2, 3}, left and right change places within the bottom pair and within
    // the top pair.
    EXPECT_EQ((std::array<int, 4>{1, 0, 3, 2}), controls_->anchor_order);
}

}  // namespace
}  // namespace pello
