// The ghost: with the option on, a room with a best run shows that run's player at the same step
// count since the room began (checked against the run played back directly), fades at the run's
// end, and changes nothing in the room. With the option off, or in a designer level the run was
// not made in, there is no ghost.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/resource_cache.h"
#include "engine/platform/replay_playback.h"
#include "engine/platform/state_hash.h"
#include "engine/render/animated_sprite.h"
#include "game/classes/global/replay_keeper.h"
#include "game/gui/replay/ghost.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

constexpr const char* HOLDING_SCENE = "tests/counter";
constexpr const char* ROOM = "scenes/levels/tutorial_1/tutorial_1_1";

class GhostRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            std::string(PELLO_TEST_TMP) + "/ghost-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir_);
        setenv("PELLO_USER_DIR", dir_.c_str(), 1);
        keeper_ = &ReplayKeeper::install(run_.tree);
        run_.step(2);
        // The best run: walk, jump, turn, walk on; leaving the room finishes it.
        enter(ROOM);
        run_.press("right");
        run_.step(50);
        run_.press("jump");
        run_.step(14);
        run_.release("jump");
        run_.step(30);
        // A look at the pause menu: the room stands still for these steps.
        run_.singleton().pause_menu = true;
        run_.tree.set_paused(true);
        run_.step(12);
        run_.tree.set_paused(false);
        run_.singleton().pause_menu = false;
        run_.release("right");
        run_.press("left");
        run_.step(25);
        run_.release("left");
        run_.step(20);
        enter(HOLDING_SCENE);
        // Runs made from here on are not kept: the best run stays the one above.
        keeper_->set_enabled(false);
    }
    void TearDown() override { unsetenv("PELLO_USER_DIR"); }

    // Changes scene; the next step is the new room's first.
    void enter(const char* scene) {
        run_.tree.change_scene(scene);
        run_.step();
    }
    Ghost& ghost() { return *dynamic_cast<Ghost*>(run_.singleton().get_node_or_null("Ghost")); }

    GameRun run_{HOLDING_SCENE};
    ReplayKeeper* keeper_ = nullptr;
    std::string dir_;
};

TEST_F(GhostRun, ShowsWhereTheBestRunsPlayerWasAtEachStep) {
    std::optional<Replay> best = keeper_->best_run(ROOM);
    ASSERT_TRUE(best);
    ASSERT_EQ(best->outcome, "warp");
    ASSERT_FALSE(best->track.empty());

    ASSERT_EQ(best->paused.size(), 1u);
    // The best run played back directly, in a fresh game: where its player is after each step
    // the room moved in (the ghost, like the room, stands still while the game is paused).
    GameRun direct(HOLDING_SCENE);
    ReplayKeeper::install(direct.tree).set_enabled(false);
    ReplayPlayback& playback = direct.tree.service<ReplayPlayback>();
    std::string error;
    ASSERT_TRUE(playback.begin(*best, ResourceCache::get(), &error)) << error;
    std::vector<Vector2> places;
    std::vector<uint64_t> recorded_step;
    while (playback.step()) {
        if (best->is_paused_step(playback.steps_played())) continue;
        places.push_back(direct.player()->get_global_position());
        recorded_step.push_back(playback.steps_played());
    }
    const uint64_t moving = best->steps - (best->paused[0].second - best->paused[0].first + 1);
    ASSERT_EQ(places.size(), moving);
    ASSERT_EQ(playback.divergence(), "");

    run_.singleton().ghost = true;
    enter(ROOM);
    EXPECT_FALSE(ghost().is_visible()) << "not before the room's first step";
    const Vector2 player_start = run_.player()->get_global_position();
    bool faced_left = false, walked = false, rose = false;
    for (uint64_t step = 1; step <= moving; ++step) {
        run_.step();
        ASSERT_EQ(ghost().get_step(), step);
        ASSERT_TRUE(ghost().is_visible()) << "step " << step;
        const Vector2 at = ghost().get_position();
        const Vector2 was = places[step - 1];
        // The run keeps its player's place every few steps, in whole pixels; in between the
        // ghost goes straight from one to the next, so it is off by at most that stretch.
        const uint64_t recorded = recorded_step[step - 1];
        const size_t i = size_t(recorded / Replay::TRACK_EVERY);
        const Vector2 stretch = recorded % Replay::TRACK_EVERY == 0 || i + 1 >= best->track.size()
                                    ? Vector2()
                                    : (best->track[i + 1] - best->track[i]).to_vector2().abs();
        EXPECT_NEAR(at.x, was.x, 0.5 + stretch.x) << "step " << step;
        EXPECT_NEAR(at.y, was.y, 0.5 + stretch.y) << "step " << step;
        AnimatedSprite* picture = ghost().sprite();
        ASSERT_TRUE(picture);
        faced_left = faced_left || picture->is_flipped_h();
        walked = walked || picture->get_animation() == GhostTrack::WALK;
        rose = rose || picture->get_animation() == GhostTrack::RISE;
    }
    EXPECT_TRUE(walked && rose && faced_left) << "it walks, jumps and turns as the run did";
    EXPECT_EQ(run_.player()->get_global_position(), player_start) << "the player was not moved";
    EXPECT_FLOAT_EQ(ghost().get_modulate().a, Ghost::OPACITY);

    // Past the run's end it fades, where the run ended, then is gone.
    run_.step(Ghost::FADE_STEPS / 2);
    EXPECT_TRUE(ghost().is_visible());
    EXPECT_LT(ghost().get_modulate().a, Ghost::OPACITY);
    EXPECT_EQ(ghost().get_position(), best->track.back().to_vector2());
    run_.step(Ghost::FADE_STEPS);
    EXPECT_FALSE(ghost().is_visible());
}

// The same input in two fresh games, one with the ghost and one without: the room's state is the
// same at every step, and the game's generator is where it was.
TEST_F(GhostRun, TheRoomPlaysTheSameWithOrWithoutIt) {
    auto play = [](bool with_ghost) {
        GameRun game(HOLDING_SCENE);
        ReplayKeeper::install(game.tree).set_enabled(false);
        game.singleton().ghost = with_ghost;
        game.step(2);
        game.tree.change_scene(ROOM);
        game.step();
        auto* ghost = dynamic_cast<Ghost*>(game.singleton().get_node_or_null("Ghost"));
        std::vector<uint32_t> hashes;
        bool seen = false;
        for (int i = 0; i < 160; ++i) {
            if (i == 10) game.press("right");
            if (i == 60) game.press("jump");
            if (i == 75) game.release("jump");
            if (i == 120) game.release("right");
            game.step();
            hashes.push_back(hash_scene_state(*game.tree.get_current_scene()));
            seen = seen || (ghost && ghost->is_visible());
        }
        const uint64_t rng = game.singleton().rng.get_state();
        hashes.push_back(uint32_t(rng));
        hashes.push_back(uint32_t(rng >> 32));
        EXPECT_EQ(seen, with_ghost);
        return hashes;
    };
    const std::vector<uint32_t> without = play(false);
    const std::vector<uint32_t> with = play(true);
    ASSERT_EQ(with.size(), without.size());
    for (size_t i = 0; i < with.size(); ++i) ASSERT_EQ(with[i], without[i]) << "step " << i + 1;
}

TEST_F(GhostRun, NoneInADesignerLevelTheRunWasNotMadeIn) {
    run_.singleton().ghost = true;
    run_.singleton().ld_buffer = {'l', 'v', 'l'};
    enter(ROOM);
    run_.step(10);
    EXPECT_FALSE(ghost().has_run());
    EXPECT_FALSE(ghost().is_visible());
    run_.singleton().ld_buffer.clear();
    enter(ROOM);
    run_.step(10);
    EXPECT_TRUE(ghost().is_visible()) << "the room's own run, played as a room of the game";
}

}  // namespace
}  // namespace pello
