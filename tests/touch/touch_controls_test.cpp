// The touch controls in a running game: where the buttons of a layout land on screen, and
// fingers on them pressing and releasing the game's actions.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/node_2d.h"
#include "engine/input/input.h"
#include "engine/render/render_server.h"
#include "game/classes/global/touch_button.h"
#include "game/classes/global/touch_controls.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

// The flat test room with touch control switched on by the scene.
constexpr const char* TOUCH_ROOM = "tests/touch/flat_touch";

// Holds one running game per test. controls_ is a borrowed pointer into the tree run_ owns, so it
// is good only until start() builds another game.
class TouchControlsTest : public ::testing::Test {
protected:
    // Can be called again inside a test to change the scene. Its ASSERT leaves start() alone, so a
    // caller in a test body carries on after a failure there.
    void start(const char* scene, Vector2i window = {640, 360}) {
        // make_unique would build the new game before the assignment destroyed the old one.
        // Resetting first keeps two games from existing at once.
        run_.reset();
        run_ = std::make_unique<GameRun>(scene);
        // The size is set before the first step so that the controls are already laid out for this
        // window when the test looks at them.
        run_->tree.service<RenderServer>().set_window_size(window);
        run_->step();
        controls_ = TouchControls::of(*run_->tree.get_root());
        ASSERT_NE(controls_, nullptr);
    }
    void SetUp() override { start(TOUCH_ROOM); }

    // The button of picture `id` in anchor `anchor`; null when there is none.
    TouchButton* button(int anchor, const char* id) const {
        // Searches the anchor's children afresh on each call, so after select_layout() or
        // swap_sides() it finds the buttons now in place. A TouchButton pointer kept from before
        // such a call should not be reused.
        for (Node* child : controls_->anchor(anchor)->get_children()) {
            auto* b = dynamic_cast<TouchButton*>(child);
            if (b && b->id == id) return b;
        }
        return nullptr;
    }
    // Gives the middle of the button in screen pixels, ready to pass to touch() or drag(). A
    // function that returns a value can't use ASSERT, so a missing button is recorded as a failure
    // and the origin is returned.
    Vector2 centre(int anchor, const char* id) const {
        TouchButton* b = button(anchor, id);
        EXPECT_NE(b, nullptr) << id;
        return b ? controls_->button_rect(*b).center() : Vector2();
    }
    // Feeds the event in through the tree, as real input arrives. Actions change in the next step,
    // so a test must call run_->step() between a touch and its held() check.
    void touch(int finger, Vector2 at, bool down) {
        InputEvent e = InputEvent::make_touch(finger, at, down);
        run_->tree.input_event(e);
    }
    // Moves a finger that is already down. The finger number must match the earlier touch().
    void drag(int finger, Vector2 to) {
        InputEvent e = InputEvent::make_touch_drag(finger, to, Vector2());
        run_->tree.input_event(e);
    }
    // Reads the game's input state and not the buttons, so an action pressed by a key counts as
    // held too.
    bool held(const char* action) const { return run_->tree.get_input().is_action_pressed(action); }

    std::unique_ptr<GameRun> run_;
    TouchControls* controls_ = nullptr;
};

TEST_F(TouchControlsTest, StartsWithTheNewLayoutAtTheWindowsSize) {
    EXPECT_TRUE(controls_->is_visible());
    EXPECT_EQ(controls_->current_layout, "new");
    EXPECT_NE(button(0, "up"), nullptr);
    EXPECT_NE(button(2, "shift"), nullptr);
    struct Case {
        Vector2 window;
        int scale;
    };
    // Six cells across half and four rows down half of the interface area; never 0.
    for (const Case& c : {Case{{640, 360}, 2}, Case{{1280, 720}, 2}, Case{{800, 600}, 3}, Case{{200, 100}, 1}}) {
        // 640x360 and 1280x720 both give 2 because the interface scale doubles with the window.
        // For 800x600 the result agrees with the classic pitch of 20 by 21 units: 400 / (6 * 20)
        // is 3.3 and 300 / (4 * 21) is 3.6, rounded down to 3.
        EXPECT_EQ(TouchControls::initial_button_scale(c.window), c.scale) << c.window.x << "x" << c.window.y;
    }
}

TEST_F(TouchControlsTest, ClassicButtonsLandInTheirCorners) {
    struct Case {
        Vector2i window;
        int button_scale;
        real_t pixels;  // screen pixels per layout unit
    };
    // The pixels column is the button scale times the interface scale: 2 * 1 in the small window,
    // 3 * 2 in the one twice as large.
    for (const Case& c : {Case{{640, 360}, 2, 2}, Case{{1280, 720}, 3, 6}}) {
        run_->tree.service<RenderServer>().set_window_size(c.window);
        controls_->button_scale = c.button_scale;
        controls_->select_layout("classic");
        // Positions are read after a frame has passed, which gives the new window size and layout
        // time to take effect.
        run_->frames(1);
        const Vector2 w = c.window.to_vector2();
        const Vector2 size = TouchButton::BUTTON_SIZE * c.pixels;
        struct Placed {
            int anchor;
            const char* id;
            Vector2 position;  // layout units from the anchor's corner
            Vector2 corner;
        };
        // Anchor 0 is the bottom left corner, 1 the bottom right and 2 the top left. Negative
        // units go left and up from the corner: at 1280x720 "up" starts at (1280 - 40 * 6, 720 -
        // 42 * 6) = (1040, 468).
        const Placed placed[] = {
            {1, "up", {-40, -42}, w},          {1, "right", {-20, -21}, w}, {1, "left", {-60, -21}, w},
            {0, "z", {0, -21}, {0, w.y}},      {0, "shift", {0, -42}, {0, w.y}},
            {2, "shift", {20, 0}, {0, 0}},
        };
        for (const Placed& p : placed) {
            TouchButton* b = button(p.anchor, p.id);
            ASSERT_NE(b, nullptr) << p.id;
            EXPECT_EQ(b->get_position(), p.position) << p.id;
            EXPECT_EQ(controls_->button_rect(*b), Rect2(p.corner + p.position * c.pixels, size))
                << p.id << " at " << c.window.x;
        }
    }
}

// Swapping exchanges anchors 0 and 1, and 2 and 3. The layout's name must survive, since the swap
// is a setting on top of the layout and not a layout of its own.
TEST_F(TouchControlsTest, SwapSidesMirrorsTheCorners) {
    controls_->select_layout("classic");
    controls_->swap_sides();
    run_->frames(1);
    EXPECT_EQ(controls_->current_layout, "classic");
    // The arrows read left, down, right from the left edge; feedback is second from the right.
    EXPECT_EQ(button(0, "left")->get_position(), Vector2(0, -21));
    // The arrow block is three cells of 20 wide. It moves as a whole and is not reflected: "left"
    // goes from -60 off the right edge to 0 off the left edge, so left and right keep their
    // reading order.
    EXPECT_EQ(button(0, "down")->get_position(), Vector2(20, -21));
    EXPECT_EQ(button(0, "right")->get_position(), Vector2(40, -21));
    EXPECT_EQ(button(0, "up")->get_position(), Vector2(20, -42));
    EXPECT_EQ(button(1, "z")->get_position(), Vector2(-60, -21));
    // At -40 there is one cell of 20 between the button and the right edge, just as x = 20 left
    // one cell free on the left.
    EXPECT_EQ(button(3, "shift")->get_position(), Vector2(-40, 0));
    // The old corner must be empty, which shows that the buttons moved and were not copied.
    EXPECT_EQ(controls_->anchor(2)->get_child_count(), 0);

    // A touch at the new place proves that hit testing follows the swap as well as the drawing.
    touch(0, centre(0, "left"), true);
    run_->step();
    EXPECT_TRUE(held("left"));

    // A second swap must undo the first. No frame runs here, so just the anchors are checked and
    // not the positions.
    controls_->swap_sides();
    EXPECT_NE(button(1, "left"), nullptr);
    EXPECT_EQ((std::array<int, 4>{0, 1, 2, 3}), controls_->anchor_order);
}

TEST_F(TouchControlsTest, FingerPressesUntilLiftedOrDraggedOff) {
    const Vector2 left = centre(1, "left");
    touch(0, left, true);
    EXPECT_FALSE(held("left")) << "buttons press in the physics step";
    run_->step();
    EXPECT_TRUE(held("left"));
    // action_presses counts the buttons now holding an action, so one finger on one button gives
    // 1.
    EXPECT_EQ(controls_->action_presses["left"], 1);
    touch(0, left, false);
    run_->step();
    EXPECT_FALSE(held("left"));

    touch(0, left, true);
    run_->step();
    // The middle of the 640x360 window, where no button lies.
    drag(0, Vector2(320, 180));
    run_->step();
    EXPECT_FALSE(held("left")) << "dragged off the button";
    touch(0, Vector2(320, 180), false);
    run_->step();
    // Leaving the button already took the press off the count. The lift that follows must not take
    // it off again, which would give -1.
    EXPECT_EQ(controls_->action_presses["left"], 0);
}

TEST_F(TouchControlsTest, DraggingAcrossMovesThePress) {
    touch(0, centre(1, "left"), true);
    run_->step();
    // The finger is not lifted in between: one step has to release the first button and press the
    // second.
    drag(0, centre(1, "right"));
    run_->step();
    EXPECT_FALSE(held("left"));
    EXPECT_TRUE(held("right"));
    EXPECT_TRUE(button(1, "right")->is_held());
    EXPECT_FALSE(button(1, "left")->is_held());
}

TEST_F(TouchControlsTest, TwoFingersHoldTwoButtons) {
    touch(0, centre(1, "left"), true);
    // A button's picture and its actions are separate things. The "up" picture of this layout
    // holds both "jump" and "up".
    touch(1, centre(0, "up"), true);
    run_->step();
    EXPECT_TRUE(held("left"));
    EXPECT_TRUE(held("jump"));
    EXPECT_TRUE(held("up"));
    touch(0, centre(1, "left"), false);
    run_->step();
    EXPECT_FALSE(held("left"));
    EXPECT_TRUE(held("jump"));
}

TEST_F(TouchControlsTest, SharedActionHeldUntilEveryButtonLetsGo) {
    controls_->select_layout("one-finger");
    run_->frames(1);
    // Both buttons carry "left", so the count reaches 2. Lifting one finger brings it to 1, and
    // the action must stay held until it is 0.
    touch(0, centre(1, "jleft"), true);
    touch(1, centre(1, "dl"), true);
    run_->step();
    EXPECT_EQ(controls_->action_presses["left"], 2);
    touch(1, centre(1, "dl"), false);
    run_->step();
    EXPECT_TRUE(held("left"));
    EXPECT_FALSE(held("dive"));
    EXPECT_TRUE(held("jump"));
}

TEST_F(TouchControlsTest, RebuildingLetsGoOfHeldButtonsAndKeepsTheCounts) {
    touch(0, centre(1, "left"), true);
    run_->step();
    // Choosing the layout that is already shown still rebuilds the buttons, here with a finger
    // down on one of them.
    controls_->select_layout("new");
    run_->step();
    EXPECT_FALSE(held("left"));
    // This check has to come before the lookup below, because operator[] on a map adds a missing
    // key with the value 0 and would hide a lost entry.
    EXPECT_EQ(controls_->action_presses.count("left"), 1u);
    EXPECT_EQ(controls_->action_presses["left"], 0);
    // The finger that was on the old button no longer counts: lifting it changes nothing.
    touch(0, centre(1, "left"), false);
    run_->step();
    EXPECT_EQ(controls_->action_presses["left"], 0);
}

TEST_F(TouchControlsTest, UnknownLayoutKeepsTheButtonsShown) {
    // Starts from a layout other than the default, so that falling back to "new" would be noticed.
    controls_->select_layout("classic");
    controls_->select_layout("sideways");
    EXPECT_EQ(controls_->current_layout, "classic");
    EXPECT_NE(button(1, "up"), nullptr);
}

TEST_F(TouchControlsTest, TurningTouchControlOffHidesAndLetsGo) {
    touch(0, centre(1, "right"), true);
    run_->step();
    // Without a press to begin with, the release checks below would pass without proving anything.
    ASSERT_TRUE(held("right"));
    run_->singleton().touch_control = false;
    run_->step();
    EXPECT_FALSE(controls_->is_visible());
    EXPECT_FALSE(held("right"));
    EXPECT_EQ(controls_->action_presses["right"], 0);
    // Touches do nothing while it is off; keys are left alone.
    touch(1, centre(1, "left"), true);
    // The controls must not clear actions they did not press, so a key pressed while touch is off
    // has to get through.
    run_->press("jump");
    run_->step();
    EXPECT_FALSE(held("left"));
    EXPECT_TRUE(held("jump"));
}

TEST_F(TouchControlsTest, HiddenOnADesktopUntilSwitchedOn) {
    // Replaces the game made by SetUp with one whose scene leaves touch control off.
    start("tests/player/flat");
    EXPECT_FALSE(run_->singleton().touch_control);
    EXPECT_FALSE(controls_->is_visible());
    // The buttons exist even while hidden, so there is a real position to touch and the missing
    // press is not due to a miss.
    touch(0, centre(1, "left"), true);
    run_->step();
    EXPECT_FALSE(held("left"));
}

TEST_F(TouchControlsTest, FeedbackFormKeepsItsTouchesButLiftsStillRelease) {
    touch(0, centre(1, "left"), true);
    run_->step();
    // The first finger goes down before the form opens and the second after. New touches are left
    // to the form, but if the first lift were dropped too, "left" would stay held with no finger
    // on it.
    run_->singleton().set_pause("feedback", true);
    touch(1, centre(1, "right"), true);
    run_->step();
    EXPECT_FALSE(held("right"));
    touch(0, centre(1, "left"), false);
    run_->step();
    EXPECT_FALSE(held("left"));
}

TEST_F(TouchControlsTest, PlayerRunsRightOnTheRightButton) {
    ASSERT_NE(run_->player(), nullptr);
    const real_t start_x = run_->player()->get_position().x;
    touch(0, centre(1, "right"), true);
    // Thirty steps leave time to speed up, and the check asks for more than 20 units so that a
    // small settling movement can't pass for running.
    run_->step(30);
    EXPECT_GT(run_->player()->get_position().x, start_x + 20);
}

}  // namespace
}  // namespace pello
