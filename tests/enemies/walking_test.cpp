// The walk of ground enemies: wandering turns at ledges, walls and by itself; noticing the
// player and chasing it; dropping a locked target.

#include <algorithm>
#include <cmath>

#include "engine/render/animated_sprite.h"
#include "game/classes/entity/enemy/grubbet/grubbet.h"
#include "game/classes/entity/enemy/tortel/tortel.h"
#include "tests/enemies/enemy_fixture.h"

namespace pello {
namespace {

using testing::EnemyRun;

// The span of x an enemy covers in `steps` steps, and whether it stayed at floor height.
struct Span {
    double min_x, max_x;
    bool fell;
};
Span walk(EnemyRun& run, Node2D* e, int steps) {
    // Both ends begin at the current position, so the span holds the starting point even if the
    // enemy moves one way only.
    Span s{e->get_global_position().x, e->get_global_position().x, false};
    const double y = e->get_global_position().y;
    for (int i = 0; i < steps; ++i) {
        run.step();
        s.min_x = std::min(s.min_x, e->get_global_position().x);
        s.max_x = std::max(s.max_x, e->get_global_position().x);
        // Once set it stays set. The 8 pixel allowance is measured from the starting height: from
        // y 10, anything below 18 counts as a fall.
        s.fell = s.fell || e->get_global_position().y > y + 8;
    }
    return s;
}

TEST(Walking, AWandererTurnsAtLedgesAndWalls) {
    EnemyRun run("ledges");
    auto* on_platform = run.find<Grubbet>("Grubbet");
    auto* in_pit = run.find<Grubbet>("GrubbetPit");
    ASSERT_TRUE(on_platform && in_pit);
    // Both walk right first; start them near the ledge and the wall.
    on_platform->set_global_position(Vector2(2040, 10));
    in_pit->set_global_position(Vector2(3070, 10));
    const double pit_start = in_pit->get_global_position().x;
    // Stepping the run moves both Grubbets, so the one in the pit has had its 100 steps too by the
    // time this returns. That is why its start was noted beforehand.
    Span platform = walk(run, on_platform, 100);
    EXPECT_FALSE(platform.fell) << "turned at the platform's edge";
    EXPECT_LE(platform.max_x, 2060);
    EXPECT_LT(on_platform->get_global_position().x, platform.max_x - 10) << "walking back";
    EXPECT_TRUE(on_platform->mirror);
    // It was walking right, so it can end up left of its start only by having turned.
    EXPECT_LT(in_pit->get_global_position().x, pit_start) << "turned at the wall";
    EXPECT_TRUE(in_pit->mirror);
}

TEST(Walking, AWandererTurnsByItselfAfter120StepsOnFrameZero) {
    EnemyRun run("grubbet");
    auto* g = run.find<Grubbet>("Grubbet");
    ASSERT_TRUE(g);
    run.step(3);
    const bool facing = g->mirror;
    // Restarts the count, so turned_at is measured from here and not from the steps already
    // walked.
    g->wander_dist = 0;
    int turned_at = -1;
    for (int i = 1; i <= 200 && turned_at < 0; ++i) {
        run.step();
        if (g->mirror != facing) turned_at = i;
    }
    // If it never turned, turned_at is still -1 and fails here.
    EXPECT_GE(turned_at, 120);
    EXPECT_LE(turned_at, 120 + 32) << "at the first frame 0 after 120 steps";
    EXPECT_EQ(g->sprite->get_frame(), 0);
    EXPECT_EQ(g->wander_dist, 0);
}

TEST(Walking, ChaseFollowsThePlayerSidewaysAndWaitsUnderIt) {
    struct Case {
        const char* where;
        Vector2 offset;  // player from the Tortel
        // Height matters as well as distance: 10 pixels to the side is chased when level, but not
        // when the player is 40 above.
        int direction;   // -1 chased left, 1 right, 0 slowing under or over it
    };
    const Case cases[] = {
        {"10 px left, level", {-10, -4}, -1},
        {"60 px right, level", {60, -4}, 1},
        {"25 px left, 40 above", {-25, -40}, -1},
        {"10 px right, 40 above", {10, -40}, 0},
    };
    for (const Case& c : cases) {
        EnemyRun run("shells");
        auto* t = run.find<Tortel>("Tortel");
        ASSERT_TRUE(t);
        run.step(3);
        run.p->health.invuln_frames = 100000;
        run.hold_player_at(t->get_global_position() + c.offset);
        run.step(2);
        ASSERT_EQ(t->get_target(), run.p) << c.where;
        // Overwrites whatever speed it had, so the result after five steps can be worked out. A
        // chase gains 0.1 a step, from 0 to 0.5; waiting keeps 0.85 of the speed each step, from 1
        // to about 0.44.
        t->vel.x = c.direction == 0 ? 1.0 : 0.0;
        run.step(5);
        if (c.direction == 0) {
            EXPECT_NEAR(t->vel.x, std::pow(0.85, 5), 1e-9) << c.where;
            // By now the remaining speed is down to about 0.00003, and the legs must have come to
            // rest on frame 0.
            run.step(60);
            EXPECT_FALSE(t->sprite->is_playing()) << c.where;
            EXPECT_EQ(t->sprite->get_frame(), 0) << c.where;
        } else {
            EXPECT_EQ(t->mirror, c.direction < 0) << c.where;
            EXPECT_NEAR(t->vel.x, 0.5 * c.direction, 1e-9) << c.where;
        }
    }
}

TEST(Walking, ChaseTopSpeedIsTwiceTheWander) {
    EnemyRun run("shells");
    auto* t = run.find<Tortel>("Tortel");
    ASSERT_TRUE(t);
    run.step(3);
    run.p->health.invuln_frames = 100000;
    run.hold_player_at(t->get_global_position() + Vector2(90, -4));
    // At 0.1 a step, 20 steps take it from rest to 2. In 30 steps it covers at most 60 of the 90
    // pixels, so it is still chasing when its speed is read.
    run.step(30);
    ASSERT_EQ(t->get_target(), run.p);
    EXPECT_DOUBLE_EQ(t->vel.x, 2);
    EXPECT_GE(t->sprite->get_speed_scale(), 1.9) << "legs go faster";
}

TEST(Walking, ALockedTargetIsDroppedAndOneLeavingTheAwareAreaToo) {
    EnemyRun run("shells");
    auto* t = run.find<Tortel>("Tortel");
    ASSERT_TRUE(t);
    run.step(3);
    run.p->health.invuln_frames = 100000;
    run.hold_player_at(t->get_global_position() + Vector2(-60, -4));
    run.step(2);
    ASSERT_EQ(t->get_target(), run.p);
    EXPECT_TRUE(t->mirror) << "faces the body it noticed";
    run.p->locked = true;
    run.step();
    EXPECT_EQ(t->get_target(), nullptr);

    run.p->locked = false;
    // The player has not left the area, so the handler is called by hand to have it noticed again
    // before the second way of losing a target is tried.
    t->_on_AlertArea_body_entered(run.p);
    ASSERT_EQ(t->get_target(), run.p);
    run.p->set_global_position(t->get_global_position() + Vector2(-400, -4));
    run.step(2);
    EXPECT_EQ(t->get_target(), nullptr);
}

TEST(Walking, OneFootstepPerRunOfMarkedFrames) {
    EnemyRun run("grubbet");
    auto* g = run.find<Grubbet>("Grubbet");
    ASSERT_TRUE(g);
    EnemyRun::blind(g);
    // Frames 0 and 2 are the marked ones. The evenness test in the loop stands for this table and
    // must change along with it.
    ASSERT_EQ(g->step_indexes, (std::vector<bool>{true, false, true, false}));
    int footsteps = 0, marked_runs = 0;
    // Starting from the current values keeps a marked frame already showing from being counted as
    // a new run.
    bool was_stepped = g->stepped;
    int last_frame = g->sprite->get_frame();
    for (int i = 0; i < 90; ++i) {
        run.step();
        const int frame = g->sprite->get_frame();
        if (frame != last_frame && frame % 2 == 0) ++marked_runs;
        last_frame = frame;
        if (g->stepped && !was_stepped) ++footsteps;
        was_stepped = g->stepped;
    }
    // Rules out an equality that holds merely because the animation hardly moved.
    EXPECT_GT(marked_runs, 3);
    EXPECT_EQ(footsteps, marked_runs) << "frames last several steps; each run sounds once";
}

TEST(Walking, AnEnemyDisabledInTheRoomFileStaysDormantUntilEnabled) {
    EnemyRun run("grubbet_disabled");
    auto* g = run.find<Grubbet>("Grubbet");
    ASSERT_TRUE(g);
    run.step(10);
    EXPECT_FALSE(g->get_collision_layer_bit(0)) << "not solid";
    ASSERT_TRUE(g->hitbox && g->alert_area);
    EXPECT_FALSE(g->hitbox->is_monitoring());
    EXPECT_FALSE(g->alert_area->is_monitoring());
    EXPECT_FALSE(g->sprite->is_playing());
    EXPECT_EQ(g->get_global_position(), Vector2(0, 10)) << "does not move";
    g->set("disabled", false);
    // Enabling takes effect within the call to set, before any step is run.
    EXPECT_TRUE(g->hitbox->is_monitoring());
    run.step(30);  // it first settles onto the floor it never touched
    EXPECT_TRUE(g->get_collision_layer_bit(0));
    EXPECT_TRUE(g->sprite->is_playing());
    EXPECT_NE(g->get_global_position().x, 0) << "walks";
}

}  // namespace
}  // namespace pello
