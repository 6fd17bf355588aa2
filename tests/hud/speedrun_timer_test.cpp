/*
 * Checks the speedrun clock, from the text it formats to the events that start, split, stop, hide
 * and mark a run. Time is kept as a count of game steps at 60 per second, so the tests set or
 * advance frame counts and compare the labels with times worked out by hand. The total and the
 * split are counted separately: a warp closes the split, while the total goes on until a new run
 * starts. The later cases build a fresh game for each scene or setting, because place, pause state
 * and visibility decide what the timer does.
 */
#include <gtest/gtest.h>

#include "engine/ui/base_button.h"
#include "engine/ui/label.h"
#include "game/classes/global/speedrun_timer.h"
#include "tests/game/game_run.h"

namespace pello::testing {
namespace {

// One time in seconds with the two pieces of text it should give; the timer shows the thousandths
// in a label of their own.
struct Formatted {
    double seconds;
    const char* main;
    const char* fraction;
};

TEST(SpeedrunTimer, FormatsMinutesHoursAndThousandths) {
    // Hours appear only from 3600 seconds on, and minutes are padded to two digits only behind an
    // hour. For example 3725.042 is 1 hour, 2 minutes and 5.042 seconds, giving "1:02:05" and
    // ".042".
    const Formatted cases[] = {
        {0, "0:00", ".000"},
        {65, "1:05", ".000"},
        {75.5, "1:15", ".500"},
        {3600, "1:00:00", ".000"},
        {3725.042, "1:02:05", ".042"},
        {36000 + 59.999, "10:00:59", ".999"},
    };
    for (const Formatted& c : cases) {
        auto [main, fraction] = SpeedrunTimer::format_time(c.seconds);
        EXPECT_EQ(main, c.main) << c.seconds;
        EXPECT_EQ(fraction, c.fraction) << c.seconds;
    }
}

class TimerRun : public ::testing::Test {
protected:
    SpeedrunTimer& timer() const { return *run.singleton().timer(); }
    // Sets the three fields by hand so that counting starts from zero without a warp. It is
    // separate from the timer's own start_run, which the assist test uses.
    void start_run() {
        timer().running = true;
        timer().frames = 0;
        timer().split_frames = 0;
    }
    GameRun run{"tests/hud/room"};
};

TEST_F(TimerRun, TotalRoundsToTheNearestMillisecondButTheSplitTruncates) {
    start_run();
    run.step(61);
    EXPECT_EQ(timer().frames, 61);
    EXPECT_EQ(timer().total_label()->get_text(), "0:01");
    // 61 steps are 61 / 60 = 1.01666 seconds, which rounds to .017 here and is cut to .016 in the
    // split below.
    EXPECT_EQ(timer().total_ms_label()->get_text(), ".017");
    timer().split_timer();
    EXPECT_EQ(timer().split_label()->get_text(), "0:01.016");
    // The split is written to its label first and then starts again from zero.
    EXPECT_EQ(timer().split_frames, 0);
}

TEST_F(TimerRun, StopsForTheConsoleAndFeedbackButNotForThePauseMenu) {
    start_run();
    run.singleton().set_pause("console", true);
    run.step(10);
    EXPECT_EQ(timer().frames, 0);
    run.singleton().set_pause("console", false);
    run.singleton().set_pause("feedback", true);
    run.step(10);
    EXPECT_EQ(timer().frames, 0);
    run.singleton().set_pause("feedback", false);

    // The step in which the menu opens counts as well, so that one and the nine that follow make
    // ten.
    run.press("pause");
    run.step(1);
    run.release("pause");
    ASSERT_TRUE(run.tree.is_paused());
    run.step(9);
    EXPECT_EQ(timer().frames, 10);
    EXPECT_EQ(timer().split_frames, 10);
}

TEST_F(TimerRun, StoppedTimerDoesNotCount) {
    // start_run is not called: a timer in a newly loaded room is not running.
    run.step(30);
    EXPECT_EQ(timer().frames, 0);
    EXPECT_EQ(timer().total_label()->get_text(), "0:00");
}

TEST_F(TimerRun, EnteringTheFirstTutorialRoomStartsARunAndEveryWarpSplits) {
    timer().frames = 500;
    // 120 frames are two seconds, which is what the split label must show after the warp. The
    // total of 500 is there to prove that it stays untouched.
    timer().split_frames = 120;
    run.singleton().warp_to("tests/hud/room", nullptr);
    EXPECT_FALSE(timer().running);
    EXPECT_EQ(timer().frames, 500) << "another room does not start a run";
    EXPECT_EQ(timer().split_frames, 0) << "but it restarts the split";
    EXPECT_EQ(timer().split_label()->get_text(), "0:02.000");

    run.singleton().warp_to(SpeedrunTimer::RESET_SCENE_PATH, nullptr);
    EXPECT_TRUE(timer().running);
    EXPECT_EQ(timer().frames, 0);
    // No step ran between the two warps, so the second split is zero long.
    EXPECT_EQ(timer().split_label()->get_text(), "0:00.000");
}

TEST_F(TimerRun, TimerShowTogglesTheDisplay) {
    run.press("timer_show");
    run.step(1);
    // The action must be let go before it is pressed again, or the second press would not count as
    // a new one.
    run.release("timer_show");
    EXPECT_FALSE(timer().shown);
    EXPECT_FALSE(timer().is_visible());
    run.press("timer_show");
    run.step(1);
    EXPECT_TRUE(timer().shown);
    EXPECT_TRUE(timer().is_visible());
}

// The reset action restarts the run only in the tutorial, unpaused, with the timer showing.
struct ResetCase {
    const char* scene;
    bool paused;
    bool shown;
    // Whether the reset should go through under the three conditions above.
    bool resets;
};

TEST(SpeedrunTimerReset, OnlyInTheTutorialUnpausedAndShown) {
    // The first row meets every condition, and each other row breaks exactly one, so a failure
    // points to the condition at fault.
    const ResetCase cases[] = {
        {"tests/hud/tutorial_room", false, true, true},
        {"tests/hud/room", false, true, false},
        {"tests/hud/tutorial_room", true, true, false},
        {"tests/hud/tutorial_room", false, false, false},
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.paused ? " paused" : "") + (c.shown ? "" : " hidden"));
        GameRun run(c.scene);
        SpeedrunTimer& timer = *run.singleton().timer();
        run.step(1);
        // A count that neither a fresh run nor a few steps could give, so it shows clearly whether
        // a reset took place.
        timer.frames = 900;
        timer.shown = c.shown;
        // A flag set in the old room serves as a second witness: a reset must forget it and a
        // refused reset must keep it.
        const int flag = run.flags().claim_flag_id();
        run.flags().set_flag_state(flag, true);
        run.tree.set_paused(c.paused);
        run.press("reset");
        run.step(1);
        run.release("reset");
        // The pause is lifted before the last steps, so that a reset wrongly remembered from the
        // paused step would have time to show.
        run.tree.set_paused(false);
        run.step(2);
        if (c.resets) {
            EXPECT_TRUE(timer.running);
            // At most three steps have passed since the press, one with the action held and two
            // after it.
            EXPECT_LE(timer.frames, 3);
            // The constant has neither prefix nor extension, as warp_to takes it, while the
            // scene's file name has both.
            EXPECT_EQ(run.tree.get_current_scene()->get_filename(), std::string("res://") + SpeedrunTimer::RESET_SCENE_PATH + ".scene");
            for (const auto& [room, flags] : run.flags()._flag_dict) {
                EXPECT_EQ(room.find("tests/hud"), std::string::npos) << "the old room's flags are forgotten";
            }
            ASSERT_NE(run.player(), nullptr);
            EXPECT_NEAR(run.player()->get_position().x, SpeedrunTimer::RESET_X, 1);
        } else {
            EXPECT_FALSE(timer.running);
            // The timer was never started in these cases, so the count must match to the frame.
            EXPECT_EQ(timer.frames, 900);
            EXPECT_TRUE(run.flags().get_flag_state(flag));
        }
    }
}

TEST(SpeedrunTimerPlace, DrawnInRoomsOnlyAndNeverOverAnOptionsPage) {
    struct Place {
        const char* scene;
        bool drawn;
    };
    for (const Place& place : {Place{"tests/hud/room", true}, Place{"scenes/menus/title/title", false},
                               Place{"scenes/menus/level_designer/level_designer", false},
                               Place{"scenes/menus/visual_quillet/editor", false}}) {
        GameRun run(place.scene);
        run.step(2);
        SpeedrunTimer& timer = *run.singleton().timer();
        // The display setting is still on, so a hidden timer in the next check comes from the
        // scene and not from the player's choice.
        ASSERT_TRUE(timer.shown);
        EXPECT_EQ(timer.is_visible(), place.drawn) << place.scene;
    }
    GameRun run("tests/hud/room");
    run.press("pause");
    run.step(1);
    run.release("pause");
    auto* options_tab = dynamic_cast<BaseButton*>(run.tree.get_current_scene()->find_node("ButtonOptions"));
    ASSERT_NE(options_tab, nullptr);
    options_tab->set_pressed(true);
    // Gives the menu time to fade in and the options page time to come up before the timer is
    // checked.
    run.frames(6);
    run.step(1);
    EXPECT_FALSE(run.singleton().timer()->is_visible()) << "the options page is open";
}

TEST(SpeedrunTimerAssist, ARunMadeWithAnAssistIsMarked) {
    GameRun run("tests/hud/room");
    SpeedrunTimer& timer = *run.singleton().timer();
    auto* mark = dynamic_cast<CanvasItem*>(timer.get_node_or_null("Display/AssistRect"));
    ASSERT_NE(mark, nullptr);
    timer.start_run();
    run.step(3);
    EXPECT_FALSE(timer.assisted);
    EXPECT_FALSE(mark->is_visible());
    // Switched on for a single step and off again before the check, so the mark has to be
    // remembered and cannot simply mirror the current setting.
    run.singleton().infinite_water = true;
    run.step(1);
    run.singleton().infinite_water = false;
    run.step(1);
    EXPECT_TRUE(timer.assisted) << "an assist used at any time marks the run";
    EXPECT_TRUE(mark->is_visible());
    timer.start_run();
    EXPECT_FALSE(timer.assisted) << "a new run without assists is clean";
    run.singleton().game_speed = 50;
    timer.start_run();
    // No step runs after start_run, so the changed game speed must be noticed at the start itself.
    EXPECT_TRUE(timer.assisted);
}

}  // namespace
}  // namespace pello::testing
