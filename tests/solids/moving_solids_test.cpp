// Circling platforms, rotating blocks, falling and tipping logs, telescoping widths: the
// solids follow their figures and carry (or drop) what stands on them.

#include <gtest/gtest.h>

#include "engine/core/object_db.h"

#include <cmath>

#include "engine/math/math_funcs.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/rectangle_shape_2d.h"
#include "engine/render/sprite.h"
#include "game/classes/ride_area/ride_area.h"
#include "game/classes/solid/log_fall/log_fall.h"
#include "game/classes/solid/moving_platform/moving_platform.h"
#include "game/classes/solid/moving_platform/moving_platform_pivot.h"
#include "game/classes/solid/rotating_block/rotating_block.h"
#include "game/classes/solid/telescoping/telescoping.h"
#include "game/classes/solid/telescoping/tipping_log.h"
#include "tests/solids/solids_fixture.h"

namespace pello {
namespace {

using testing::SolidsRun;

// Gives -1 for a missing node, a node that is no CollisionShape2D or a shape that is no rectangle.
// No real half-width is negative, so a wrong path fails the comparison instead of crashing the
// test.
double half_width(Node* shape_node) {
    auto* shape = dynamic_cast<CollisionShape2D*>(shape_node);
    auto* box = shape ? dynamic_cast<RectangleShape2D*>(shape->get_shape().get()) : nullptr;
    return box ? box->get_extents().x : -1;
}

// The rider is measured relative to the platform before and after the turn. Left behind, it would
// be off by about the 50 px the platform moves sideways; the 2 px of slack only allows for small
// lag in the carry.
TEST(CirclingPlatform, RiderStaysOnThePlatformAsItCircles) {
    SolidsRun run("circling");
    auto* pivot = run.node<MovingPlatformPivot>("Pivot");
    ASSERT_NE(pivot, nullptr);
    // Also guards the index below: an empty ring ends the test here.
    ASSERT_EQ(pivot->get_platforms().size(), 1u);
    MovingPlatform* platform = pivot->get_platforms()[0];
    run.settle();
    ASSERT_TRUE(run.player()->is_on_floor());
    Vector2 offset = run.player()->get_global_position() - platform->get_global_position();
    run.step(90);  // a quarter turn: the platform goes from the top to the right of the circle
    // Settling takes at least three steps, so the platform starts a little past the top and ends a
    // little past the right. At one degree a step the 1.5 px allow about 14 degrees of that: 50 *
    // cos(14°) is about 48.5.
    EXPECT_NEAR(platform->get_position().x, 50, 1.5);
    Vector2 now = run.player()->get_global_position() - platform->get_global_position();
    EXPECT_TRUE(run.player()->is_on_floor());
    EXPECT_NEAR(now.x, offset.x, 2.0);
    EXPECT_NEAR(now.y, offset.y, 2.0);
}

// No direction is pressed, so any change of x in the air could only come from the platform. That
// is why x is compared exactly and not within a tolerance.
TEST(CirclingPlatform, JumpingRiderIsNotCarried) {
    SolidsRun run("circling");
    run.settle();
    run.press("jump");
    // The step that takes off starts on the floor and is still carried; after it, no more.
    run.step();
    ASSERT_FALSE(run.player()->is_on_floor());
    double x = run.player()->get_global_position().x;
    // Still over the platform and inside its ride area, but in the air: no sideways carry.
    run.step(8);
    EXPECT_DOUBLE_EQ(run.player()->get_global_position().x, x);
}

// Both setters run before a single step, and the ring must then show both changes. get_platforms()
// has to list just the new ring at once, while the children are counted a step later.
TEST(CirclingPlatform, SettingCountOrRadiusRebuildsTheRing) {
    SolidsRun run("circling");
    auto* pivot = run.node<MovingPlatformPivot>("Pivot");
    pivot->set_count(4);
    pivot->set_radius(80);
    run.step();
    std::vector<MovingPlatform*> platforms = pivot->get_platforms();
    ASSERT_EQ(platforms.size(), 4u);
    for (MovingPlatform* p : platforms) EXPECT_NEAR(p->get_position().length(), 80, 1e-6);
    // One dot for every full 20 px of the circle: 2π * 80 is about 502.7, and 502.7 / 20 = 25.1
    // gives 25 dots.
    EXPECT_EQ(pivot->dot_count(), int(std::floor(TAU * 80 / 20)));
    run.step();  // the old ring's nodes are gone at the end of the step
    int left = 0;
    for (int i = 0; i < pivot->get_node_or_null("Platforms")->get_child_count(); ++i) ++left;
    EXPECT_EQ(left, 4);
}

TEST(RotatingBlock, TurnsAQuarterOverNinetyStepsEveryHundredTwenty) {
    SolidsRun run("rotating_block");
    auto* block = run.node<RotatingBlock>("Block");
    ASSERT_NE(block, nullptr);
    struct Case {
        int steps;  // total steps taken
        double degrees;
        bool turning;
    };
    // The counter reaches 120 on the 120th step, which is also the first turning step.
    int taken = 0;
    // One degree a step: steps 120 to 209 make the 90 degrees, and the flag drops on step 210. The
    // next turn starts at 240, so the 120 steps count from the start of one turn to the start of
    // the next, turning included.
    for (Case c : {Case{119, 0, false}, {120, 1, true}, {165, 46, true}, {209, 90, true}, {210, 90, false},
                   {239, 90, false}, {240, 91, true}, {330, 180, false}}) {
        // The table holds running totals and the block is never reset, so rows must stay in
        // ascending order; from 120 to 165 this takes 45 steps.
        run.step(c.steps - taken);
        taken = c.steps;
        EXPECT_NEAR(block->get_rotation_degrees(), c.degrees, 1e-6) << "after " << c.steps;
        EXPECT_EQ(block->turning, c.turning) << "after " << c.steps;
    }
}

TEST(RotatingBlock, CarriesItsRiderAroundTheCentre) {
    SolidsRun run("rotating_block");
    auto* block = run.node<RotatingBlock>("Block");
    run.settle();
    ASSERT_TRUE(block->ride_area()->has_rider());
    Vector2 before = run.player()->get_global_position() - block->get_global_position();
    // One short of the wait, so the very next step already turns and all 20 steps below count as
    // one degree each.
    block->timer = block->wait - 1;
    run.step(20);
    // Twenty degrees clockwise: the rider on top has been swung to the right.
    Vector2 after = run.player()->get_global_position() - block->get_global_position();
    EXPECT_GT(after.x, before.x + 10);
}

// Half of 32x48 is (16, 24). The middle sits 4 px inside the top left corner, (-12, -20), and the
// bottom right corner piece 2 px inside its own, (14, 22). The ride area reaches 2 px beyond the
// collision on either side, 16 + 2 = 18.
TEST(RotatingBlock, LayoutFollowsTheSizeAndGhostIsHalfSeen) {
    SolidsRun run("rotating_block");
    auto* block = run.node<RotatingBlock>("Block");
    block->set_size(Vector2(32, 48));
    EXPECT_EQ(dynamic_cast<Sprite*>(block->get_node_or_null("Middle"))->get_position(), Vector2(-12, -20));
    EXPECT_EQ(dynamic_cast<Sprite*>(block->get_node_or_null("CornerBR"))->get_position(), Vector2(14, 22));
    EXPECT_DOUBLE_EQ(half_width(block->get_node_or_null("Collision")), 16);
    EXPECT_DOUBLE_EQ(half_width(block->get_node_or_null("RideArea/RideShape")), 18);
    block->set_type(RotatingBlock::GHOST);
    EXPECT_DOUBLE_EQ(block->get_modulate().a, 0.5);
}

TEST(LogFall, ShakesThenFallsFadesAndGoes) {
    SolidsRun run("log_fall");
    auto* log = run.node<LogFall>("Log");
    ASSERT_NE(log, nullptr);
    // The log removes itself at the end, so the last check looks it up by id; the pointer must not
    // be used by then.
    ObjectId id = log->get_instance_id();
    // The flag goes up when the rider is noticed, before the log moves. The limit keeps a log that
    // never notices its rider from hanging the test.
    for (int i = 0; i < 60 && !log->falling; ++i) run.step();
    ASSERT_TRUE(log->falling);
    EXPECT_EQ(log->wait_time, 59);  // the first shake comes in the step the rider is noticed
    double start_y = log->get_position().y;
    run.step(log->wait_time);  // shaking: the log stays where it is, its picture jitters
    EXPECT_EQ(log->get_position().y, start_y);
    EXPECT_EQ(log->wait_time, 0);
    double speed = 0;
    // Speed is taken from the distance moved in one step, so MAX_SPEED is in pixels per step. The
    // log must never exceed it on the way and must have reached it by the 60th step.
    for (int i = 0; i < 60; ++i) {
        double y = log->get_position().y;
        run.step();
        speed = log->get_position().y - y;
        ASSERT_LE(speed, LogFall::MAX_SPEED + 1e-9);
    }
    EXPECT_DOUBLE_EQ(speed, LogFall::MAX_SPEED);
    EXPECT_EQ(log->time_falling, 60);
    EXPECT_DOUBLE_EQ(log->get_modulate().a, 1.0);
    EXPECT_EQ(log->get_collision_layer() & 1u, 1u);
    run.step();  // step 61 of the fall: fading and no longer solid
    EXPECT_DOUBLE_EQ(log->get_modulate().a, 1.0 - LogFall::FADE_STEP);
    EXPECT_EQ(log->get_collision_layer(), 0u);
    run.step(10);
    EXPECT_EQ(ObjectDB::get_as<LogFall>(id), nullptr);
}

// The other test sees its rider noticed in the same scene; here the only change is the disabling,
// which must also take the log off layer bit 1.
TEST(LogFall, DisabledLogIgnoresRiders) {
    SolidsRun run("log_fall");
    auto* log = run.node<LogFall>("Log");
    log->set_disabled(true);
    run.step(30);
    EXPECT_FALSE(log->falling);
    EXPECT_EQ(log->get_collision_layer() & 1u, 0u);
}

// The tilt is set by hand and the player is not placed on the log. 600 steps are ten seconds, time
// for the swing to die down to within half a degree.
TEST(TippingLog, SettlesBackLevelWithNobodyOnIt) {
    SolidsRun run("tipping_log");
    auto* log = run.node<TippingLog>("Tipper");
    ASSERT_NE(log, nullptr);
    log->set_rotation(deg_to_rad(20));
    run.step(600);
    EXPECT_NEAR(log->get_rotation_degrees(), 0, 0.5);
}

// With y pointing down, a positive angle is clockwise. x is read only after landing, and no
// direction is pressed, so the gain in x comes from the tilted log.
TEST(TippingLog, RiderOnTheRightEndTipsItClockwiseAndSlides) {
    SolidsRun run("tipping_log");
    auto* log = run.node<TippingLog>("Tipper");
    run.player()->set_global_position(Vector2(24, -62));
    run.settle();
    ASSERT_TRUE(log->ride_area()->has_rider());
    double x = run.player()->get_global_position().x;
    run.step(20);
    EXPECT_GT(log->get_rotation_degrees(), 1);
    EXPECT_GT(run.player()->get_global_position().x, x);
}

// All widths are set on the same log, so each call must replace the layout of the one before. For
// width 3 the half-widths are 8 * 3 + 15 = 39 and 8 * 3 + 8 = 32, with the middle at -24 and the
// right end at 24. At width 0 there is no middle to show.
TEST(Telescoping, WidthSetsTheMiddleEndsAndCollision) {
    SolidsRun run("tipping_log");
    auto* log = run.node<TippingLog>("Tipper");
    struct Case {
        int width;
        double collision;  // 8 w + 15
        double ride;       // 8 w + 8
        bool middle_shown;
    };
    for (Case c : {Case{0, 15, 8, false}, {1, 23, 16, true}, {3, 39, 32, true}}) {
        log->set_width(c.width);
        EXPECT_DOUBLE_EQ(half_width(log->get_node_or_null("Rod/Collision")), c.collision) << c.width;
        EXPECT_DOUBLE_EQ(half_width(log->get_node_or_null("Rod/SafetyNet/Shape")), c.collision) << c.width;
        EXPECT_DOUBLE_EQ(half_width(log->get_node_or_null("Rod/RideArea/RideShape")), c.ride) << c.width;
        auto* middle = dynamic_cast<Sprite*>(log->get_node_or_null("MiddleSection"));
        EXPECT_EQ(middle->is_visible(), c.middle_shown) << c.width;
        EXPECT_DOUBLE_EQ(middle->get_position().x, -8.0 * c.width);
        EXPECT_DOUBLE_EQ(dynamic_cast<Node2D*>(log->get_node_or_null("RightEnd"))->get_position().x, 8.0 * c.width);
    }
}

// The shortest log is where a division by its length could give infinity or NaN, and a NaN would
// stay in the angle from step to step. Only finiteness is asked for here, not a particular tilt.
TEST(TippingLog, WidthZeroStillTipsWithoutBlowingUp) {
    SolidsRun run("tipping_log");
    auto* log = run.node<TippingLog>("Tipper");
    log->set_width(0);
    run.player()->set_global_position(Vector2(10, -62));
    run.step(30);
    EXPECT_TRUE(std::isfinite(log->get_rotation()));
    EXPECT_TRUE(std::isfinite(log->ang_vel));
}

}  // namespace
}  // namespace pello
