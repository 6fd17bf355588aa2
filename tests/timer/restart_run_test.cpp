// Restarting the run (the "reset" action) on the very step a coin is collected: the coin's
// record must not be written into flags the restart has already cleared, and the new run
// starts with every coin of the room back.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/node_2d.h"
#include "game/classes/global/speedrun_timer.h"
#include "tests/game/game_run.h"

namespace pello::testing {
namespace {

TEST(RestartRun, OnTheStepACoinIsCollectedTheNewRunHasTheCoinBack) {
    GameRun run(SpeedrunTimer::RESET_SCENE_PATH);
    run.step(2);
    auto* coin = dynamic_cast<Node2D*>(run.tree.get_current_scene()->find_node("CoinYellow1"));
    ASSERT_TRUE(coin);
    const Vector2 at = coin->get_global_position();
    const ObjectId first_room = run.tree.get_current_scene()->get_instance_id();
    LogCapture capture;
    // Put on the coin and restarting in one step: the timer restarts in its physics step,
    // the coin sees the player after the step's moves.
    run.player()->set_global_position(at);
    run.press("reset");
    run.step(1);
    run.release("reset");
    EXPECT_EQ(run.singleton().coin_total, 1) << "collected in the room being left";
    run.step(2);
    for (const LogCapture::Line& line : capture.lines()) EXPECT_NE(line.level, LogLevel::ERROR) << line.text;
    ASSERT_NE(run.tree.get_current_scene()->get_instance_id(), first_room);
    auto* again = dynamic_cast<Node2D*>(run.tree.get_current_scene()->find_node("CoinYellow1"));
    ASSERT_TRUE(again) << "the new run has the coin back";
    EXPECT_FALSE(again->is_queued_for_deletion());
}

}  // namespace
}  // namespace pello::testing
