// The Klonder: noticing the player, the pause before the drop, the fall's speed, landing on
// the ground, hurting what is under it, rising all the way back before dropping again, and
// waiting for its command in mode 1.

#include <gtest/gtest.h>

#include "game/classes/entity/enemy/klonder/klonder.h"
#include "game/classes/player/player_character.h"
#include "tests/solids/solids_fixture.h"

namespace pello {
namespace {

using testing::SolidsRun;

// Steps until the Klonder is in `state`; the number of steps taken, or -1 after `limit`.
int steps_until(SolidsRun& run, Klonder& k, int state, int limit = 300) {
    for (int i = 1; i <= limit; ++i) {
        run.step();
        if (k._state == state) return i;
    }
    return -1;
}

TEST(Klonder, DropsOnThePlayerBelowAndRisesBack) {
    SolidsRun run("klonder");
    auto* k = run.node<Klonder>("Klonder");
    ASSERT_NE(k, nullptr);
    run.step(5);
    EXPECT_EQ(k->_state, Klonder::WAITING);  // the player is far to the left
    run.player()->set_global_position(Vector2(100, -1));
    ASSERT_GT(steps_until(run, *k, Klonder::ALERTED, 3), 0);
    // 0.2 s: twelve steps, falling on the step after the timer passes it.
    int alerted_for = steps_until(run, *k, Klonder::FALLING, 30);
    EXPECT_EQ(alerted_for, 13);
    run.step(15);  // a quarter second of falling at 1200 px/s^2
    EXPECT_NEAR(k->_velocity, 300, 1e-6);
    ASSERT_GT(steps_until(run, *k, Klonder::GROUNDED, 60), 0);
    EXPECT_DOUBLE_EQ(k->get_position().y, 0);  // its bottom on the floor's top at 16
    EXPECT_LE(run.player()->health.hp, 6);
    // It goes back to where it hung before anything else.
    ASSERT_GT(steps_until(run, *k, Klonder::RISING, 60), 0);
    ASSERT_GT(steps_until(run, *k, Klonder::WAITING, 600), 0);
    EXPECT_DOUBLE_EQ(k->get_position().y, -100);
}

TEST(Klonder, InputModeWaitsForItsCommand) {
    SolidsRun run("klonder");
    auto* k = run.node<Klonder>("Klonder");
    k->attack_mode = Klonder::AWAIT_INPUT;
    run.player()->set_global_position(Vector2(100, -1));
    run.step(60);
    EXPECT_EQ(k->_state, Klonder::WAITING);
    k->attack();
    EXPECT_EQ(k->_state, Klonder::ALERTED);
}

TEST(Klonder, DetectionRangeSizesItsZones) {
    SolidsRun run("klonder");
    auto* k = run.node<Klonder>("Klonder");
    k->set_detection_range(Vector2(20, 100));
    auto* box = dynamic_cast<Node2D*>(k->get_node_or_null("DetectionBox"));
    EXPECT_EQ(box->get_position(), Vector2(0, 100));
}

}  // namespace
}  // namespace pello
