// Watching the run in a room again, in the game: the room plays from its start with the
// recorded input and no other; leaving puts the room back exactly where it was, the menu it was
// asked from comes back and the run goes on being recorded, so its file still replays the same.
// A run with the pause menu opened in it replays with the game paused in those steps.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/input/input_event.h"
#include "engine/platform/headless_runner.h"
#include "engine/platform/replay_playback.h"
#include "engine/platform/replay_recorder.h"
#include "engine/platform/replay_watch.h"
#include "engine/platform/state_hash.h"
#include "game/classes/global/replay_keeper.h"
#include "game/gui/replay/shine_end_screen.h"
#include "game/gui/replay/watch_again_button.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

constexpr const char* HOLDING_SCENE = "tests/counter";
constexpr const char* ROOM = "scenes/levels/tutorial_1/tutorial_1_1";

class WatchAgain : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            std::string(PELLO_TEST_TMP) + "/watch-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir_);
        setenv("PELLO_USER_DIR", dir_.c_str(), 1);
        keeper_ = &ReplayKeeper::install(run_.tree);
        run_.step(2);
        run_.tree.change_scene(ROOM);
        run_.step();
    }
    void TearDown() override { unsetenv("PELLO_USER_DIR"); }

    // Walks and jumps, then opens the pause menu and presses keys in it, as a player would
    // before choosing Watch Again.
    void play_then_pause() {
        run_.press("right");
        run_.step(40);
        run_.press("jump");
        run_.step(12);
        run_.release("jump");
        run_.step(20);
        run_.singleton().pause_menu = true;
        run_.tree.set_paused(true);
        run_.release("right");
        run_.step(5);
        run_.press("left");  // the menu's arrows: nothing in the room moves
        run_.step(3);
        run_.release("left");
        run_.step(2);
    }

    void key(Key k) {
        InputEvent e = InputEvent::make_key(k, true);
        watch().key(e);
    }
    ReplayWatch& watch() { return run_.tree.service<ReplayWatch>(); }
    uint32_t positions() { return hash_scene_positions(*run_.tree.get_current_scene()); }

    GameRun run_{HOLDING_SCENE};
    ReplayKeeper* keeper_ = nullptr;
    std::string dir_;
};

TEST_F(WatchAgain, PlaysTheRoomFromItsStartAndLeavesItWhereThePlayerWas) {
    play_then_pause();
    const Node* live = run_.tree.get_current_scene();
    const Vector2 where = run_.player()->get_global_position();
    const uint32_t before = positions();
    const uint64_t steps = run_.tree.service<ReplayRecorder>().current().steps;
    ASSERT_TRUE(keeper_->can_watch());

    bool back = false;
    std::string error;
    ASSERT_TRUE(keeper_->watch_current_run([&back]() { back = true; }, &error)) << error;
    EXPECT_FALSE(keeper_->can_watch());
    watch().advance(1.0 / 60);  // the room starts again
    ASSERT_NE(run_.tree.get_current_scene(), live);
    EXPECT_FALSE(run_.tree.is_paused());
    EXPECT_TRUE(run_.singleton().meta_paused) << "the speedrun timer stands still while a run is watched";
    for (int i = 0; i < 10; ++i) watch().advance(1.0 / 60);
    EXPECT_LT(run_.player()->get_global_position().x, where.x) << "it plays from the room's start";

    // Keys steer the watch; the game's own input does not reach the replay.
    key(Key::Space);
    EXPECT_NE(watch().status().find("paused at step"), std::string::npos);
    const Vector2 paused_at = run_.player()->get_global_position();
    watch().advance(0.5);
    EXPECT_EQ(run_.player()->get_global_position(), paused_at);
    key(Key::Space);
    key(Key::Escape);
    watch().advance(1.0 / 60);

    EXPECT_FALSE(watch().active());
    EXPECT_TRUE(back) << "the menu the watch was asked from comes back";
    EXPECT_FALSE(run_.singleton().meta_paused);
    EXPECT_EQ(run_.player()->get_global_position(), where);
    EXPECT_EQ(positions(), before);
    ReplayRecorder& recorder = run_.tree.service<ReplayRecorder>();
    ASSERT_TRUE(recorder.is_recording());
    EXPECT_EQ(recorder.current().steps, steps);

    // The run goes on from there and, left, replays the same in a fresh game.
    run_.tree.set_paused(false);
    run_.singleton().pause_menu = false;
    run_.press("jump");
    run_.step(30);
    run_.tree.change_scene(HOLDING_SCENE);
    run_.step();
    std::optional<Replay> file = HeadlessRunner::load_replay(keeper_->last_replay(), &error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->steps, steps + 31);
    ASSERT_EQ(file->paused.size(), 1u);
    EXPECT_EQ(file->paused[0].second - file->paused[0].first + 1, 10u);

    GameRun fresh(HOLDING_SCENE);
    ReplayKeeper::install(fresh.tree).set_enabled(false);
    ReplayPlayback& playback = fresh.tree.service<ReplayPlayback>();
    ASSERT_TRUE(playback.begin(*file, ResourceCache::get(), &error)) << error;
    while (playback.step()) {
    }
    Json end = playback.end_state();
    EXPECT_EQ(playback.divergence(), "") << end.dump();
}

TEST_F(WatchAgain, PlayedToItsEndItReturnsOnItsOwn) {
    run_.press("right");
    run_.step(30);
    const Vector2 where = run_.player()->get_global_position();
    std::string error;
    ASSERT_TRUE(keeper_->watch_current_run(nullptr, &error)) << error;
    watch().advance(1.0 / 60);
    key(Key::Equal);
    key(Key::Equal);
    EXPECT_EQ(watch().status(), "speed 4x");
    for (int i = 0; i < 60 && watch().active(); ++i) watch().advance(1.0 / 60);
    EXPECT_FALSE(watch().active());
    EXPECT_EQ(run_.player()->get_global_position(), where);
}

TEST_F(WatchAgain, NothingToWatchOutsideARoom) {
    run_.tree.change_scene(HOLDING_SCENE);
    run_.step();
    std::string error;
    EXPECT_FALSE(keeper_->can_watch());
    EXPECT_FALSE(keeper_->watch_current_run(nullptr, &error));
    EXPECT_FALSE(error.empty());
}

// The end screen after a shine's glide: watching from it returns to it; Continue leaves the
// room for the title.
TEST_F(WatchAgain, TheShinesEndScreenOffersTheRunAndGoesOn) {
    // The room is entered right beside its shine, as a warp would place the player.
    run_.singleton().warp_location = Vector2(1196, 0);
    run_.tree.change_scene("tests/pickups/rewards");
    run_.step();
    auto* end = dynamic_cast<ShineEndScreen*>(run_.singleton().get_node_or_null("ShineEnd"));
    ASSERT_TRUE(end);
    run_.step(300);
    EXPECT_FALSE(end->is_open()) << "not before the glide is over";
    run_.step(15);
    ASSERT_TRUE(end->is_open());
    run_.step(60);  // the screen waits

    auto* button = dynamic_cast<WatchAgainButton*>(end->find_node("ButtonWatch"));
    ASSERT_TRUE(button);
    run_.frames(1);
    ASSERT_FALSE(button->is_disabled());
    button->watch();
    ASSERT_TRUE(watch().active());
    EXPECT_FALSE(end->is_open());
    for (int i = 0; i < 330; ++i) watch().advance(1.0 / 60);
    ASSERT_TRUE(watch().active());
    EXPECT_FALSE(end->is_open()) << "a run watched again past the glide's end does not open it";
    key(Key::Escape);
    watch().advance(1.0 / 60);
    ASSERT_FALSE(watch().active());
    EXPECT_TRUE(end->is_open());

    end->go_on();
    EXPECT_FALSE(end->is_open());
    for (int i = 0; i < 200 && run_.tree.current_scene_path() != ShineEndScreen::NEXT_SCENE; ++i) run_.step();
    EXPECT_EQ(run_.tree.current_scene_path(), ShineEndScreen::NEXT_SCENE);
}

}  // namespace
}  // namespace pello
