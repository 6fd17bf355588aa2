// Zones: the safety net catches fast falls and refills the water pack on a jump off, the
// death plane kills, the timer end stops the speedrun timer only for a body standing in it,
// and switching a plank off switches off its net.

#include <gtest/gtest.h>

#include "game/classes/global/speedrun_timer.h"
#include "game/classes/player/player_character.h"
#include "game/classes/solid/static_solid/wooden_platform.h"
#include "game/classes/zone/safety_net.h"
#include "tests/solids/solids_fixture.h"

namespace pello {
namespace {

using testing::SolidsRun;

TEST(SafetyNet, CatchesAFallingBodyOnItsTopEdge) {
    SolidsRun run("plank");
    auto* plank = run.node<WoodenPlatform>("Plank");
    // The plank itself made non-solid: only the net stands between the body and the floor.
    plank->set_collision_layer(0);
    PlayerCharacter* p = run.player();
    p->set_global_position(Vector2(0, -70));
    p->vel = Vector2(0, 9);
    run.step(30);
    // Net top -44, hitbox bottom 16 below the body's origin: the body hangs at -60.
    EXPECT_NEAR(p->get_global_position().y, -60, 1.5);
}

TEST(SafetyNet, LeavingUpwardRefillsPressureUnlessRocketing) {
    struct Case {
        double vel_y;
        int nozzle;
        bool held;
        bool classic;
        double pressure;
    };
    for (Case c : {Case{-3, 1, false, false, 100}, {0, 1, false, false, 30}, {2, 1, false, false, 30},
                   {-3, 2, true, false, 30}, {-3, 2, true, true, 100}, {-3, 2, false, false, 100}}) {
        SolidsRun run("plank");
        auto* net = run.node<SafetyNet>("Plank/SafetyNet");
        PlayerCharacter* p = run.player();
        p->vel.y = c.vel_y;
        p->pack.current_nozzle = c.nozzle;
        p->pack.power = 30;
        run.singleton().classic = c.classic;
        if (c.held) run.press("aquapak");
        net->_on_body_exited(p);
        EXPECT_DOUBLE_EQ(p->pack.power, c.pressure)
            << "vel.y " << c.vel_y << " nozzle " << c.nozzle << " held " << c.held << " classic " << c.classic;
    }
}

TEST(SafetyNet, DisabledPlankStopsItsNet) {
    SolidsRun run("plank");
    auto* plank = run.node<WoodenPlatform>("Plank");
    plank->set_disabled(true);
    EXPECT_FALSE(dynamic_cast<SafetyNet*>(plank->get_node_or_null("SafetyNet"))->is_monitoring());
    EXPECT_EQ(plank->get_collision_layer() & 1u, 0u);
    run.step(40);
    EXPECT_GT(run.player()->get_global_position().y, -40);  // fell through where the plank was
    plank->set_disabled(false);
    EXPECT_EQ(plank->get_collision_layer() & 1u, 1u);
}

TEST(DeathPlane, TouchingItAtFullHealthKills) {
    SolidsRun run("death_plane");
    PlayerCharacter* p = run.player();
    ASSERT_EQ(p->health.hp, 8);
    // Checked step by step: once dead, the room is reloaded with a fresh player.
    for (int i = 0; i < 40 && p->health.hp > 0; ++i) run.step();
    EXPECT_LE(p->health.hp, 0);
}

TEST(TimerEnd, LandingStopsTheTimerPassingThroughDoesNot) {
    SolidsRun run("timer_end");
    SpeedrunTimer* timer = run.singleton().timer();
    ASSERT_NE(timer, nullptr);
    // In the air: falling through the high zone and landing outside it.
    run.player()->set_global_position(Vector2(300, -140));
    timer->running = true;
    run.step(60);
    ASSERT_TRUE(run.player()->is_on_floor());
    EXPECT_TRUE(timer->running);
    // Standing in the low zone.
    run.player()->set_global_position(Vector2(150, -1));
    run.step(3);
    EXPECT_FALSE(timer->running);
}

}  // namespace
}  // namespace pello
