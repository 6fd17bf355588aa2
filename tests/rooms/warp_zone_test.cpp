// The warp zone at a room's border: what starts the sweep, what it hands the sweep, and what
// must not start one.

#include <gtest/gtest.h>

#include "engine/physics/kinematic_body_2d.h"
#include "game/classes/global/warp.h"
#include "game/classes/zone/warp_zone.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

constexpr const char* ROOM = "tests/rooms/warp_zone";
constexpr const char* TARGET = "tests/rooms/warp_target";

Warp& sweep(GameRun& run) { return *dynamic_cast<Warp*>(run.singleton().get_node_or_null("Warp")); }
WarpZone& zone(GameRun& run) { return *dynamic_cast<WarpZone*>(run.tree.get_current_scene()->get_node_or_null("Zone")); }

// Steps with "right" held until the sweep starts; the step count, or -1 after `limit`.
int walk_until_sweep(GameRun& run, int limit) {
    run.press("right");
    for (int i = 1; i <= limit; ++i) {
        run.step();
        if (sweep(run).enter != 0) return i;
    }
    return -1;
}

TEST(WarpZone, PlayerWalkingInStartsTheSweepWithTheZonesFields) {
    GameRun run(ROOM);
    ASSERT_GT(walk_until_sweep(run, 120), 0);
    Warp& w = sweep(run);
    EXPECT_EQ(w.enter, 1);
    EXPECT_EQ(w.direction, Vector2(1, 0));
    EXPECT_EQ(w.scene_path, TARGET);
    EXPECT_EQ(run.singleton().warp_location, Vector2(40, 153));
    // Still in the zone while the sweep covers: nothing restarts it.
    run.step(Warp::PHASE_STEPS - 2);
    EXPECT_EQ(run.tree.current_scene_path(), ROOM);
    run.step(2);
    EXPECT_EQ(run.tree.current_scene_path(), TARGET);
    ASSERT_TRUE(run.player());
    EXPECT_EQ(run.player()->get_global_position().x, 40);
}

TEST(WarpZone, SecondContactWhileCoveringStartsNothingButOneWhileUncoveringDoes) {
    GameRun run(ROOM);
    ASSERT_GT(walk_until_sweep(run, 120), 0);
    run.step(10);
    Warp& w = sweep(run);
    const int timer = w.anim_timer;
    w.scene_path = "elsewhere";
    EXPECT_FALSE(zone(run).trigger());
    EXPECT_EQ(w.scene_path, "elsewhere") << "the running sweep was not touched";
    EXPECT_EQ(w.anim_timer, timer);

    w.enter = -1;  // as after the scene change
    EXPECT_TRUE(zone(run).trigger());
    EXPECT_EQ(w.enter, 1);
    EXPECT_EQ(w.scene_path, TARGET);
}

TEST(WarpZone, OnlyThePlayerSetsItOff) {
    GameRun run(ROOM);
    auto* crate = dynamic_cast<KinematicBody2D*>(run.tree.get_current_scene()->get_node_or_null("Crate"));
    ASSERT_TRUE(crate);
    crate->set_global_position(zone(run).get_global_position());
    run.step(5);
    EXPECT_EQ(sweep(run).enter, 0) << "a body on the enemies' layer inside the zone";
}

TEST(WarpZone, WithoutAScenePathItWarnsAndStartsNothing) {
    GameRun run(ROOM);
    zone(run).scene_path.clear();
    const int lines = run.singleton().line_count;
    EXPECT_FALSE(zone(run).trigger());
    EXPECT_EQ(sweep(run).enter, 0);
    EXPECT_GT(run.singleton().line_count, lines) << "the mistake is logged";
}

TEST(WarpZone, SizeSetsTheHalfExtentsOfItsBox) {
    GameRun run(ROOM);
    EXPECT_EQ(zone(run).get_size(), Vector2(20, 100));
    // A player 30 pixels right of the zone's right edge is outside; widening reaches it.
    run.player()->set_global_position(Vector2(250, 153));
    run.step(2);
    EXPECT_EQ(sweep(run).enter, 0);
    zone(run).set_size(Vector2(60, 100));
    run.step(2);
    EXPECT_EQ(sweep(run).enter, 1);
}

}  // namespace
}  // namespace pello
