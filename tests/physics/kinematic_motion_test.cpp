// The slide-and-snap figures the player's movement relies on.

#include "engine/physics/kinematic_motion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/physics/physics_fixture.h"

namespace pello {
namespace {

using test::Walker;

// Highest ground under the body's feet, by rays down from its bottom corners and centre.
real_t gap_below(const PhysicsSpace& space, const Walker& w, real_t half_width = 6) {
    real_t best = 1e9;
    for (real_t dx : {-half_width, 0.0, half_width}) {
        Vector2 from = w.feet() + Vector2{dx, -1};
        RayResult hit;
        QueryFilter f;
        f.exclude = {w.body};
        if (space.intersect_ray(from, from + Vector2{0, 20}, hit, f)) best = std::min(best, hit.position.y - w.feet().y);
    }
    return best;
}

TEST(KinematicMotion, BoxDroppedOnFlatGroundRestsAndLeavesFloorOnTheStepItJumps) {
    PhysicsSpace space;
    test::add_solid(space, test::flat_ground(-200, 200));
    Walker w(space, {0, -20});
    ASSERT_TRUE(w.land());
    Vector2 rest = w.position();
    EXPECT_LE(rest.y + 14.5, 0.0);
    EXPECT_GT(rest.y + 14.5, -physics::DEFAULT_SAFE_MARGIN - 1e-6);
    for (int i = 0; i < 300; ++i) {
        w.step(0);
        ASSERT_TRUE(w.motion.is_on_floor()) << "step " << i;
        ASSERT_EQ(w.position(), rest) << "step " << i;
        EXPECT_EQ(w.motion.get_floor_normal(), Vector2(0, -1));
    }
    w.step(0, true);
    EXPECT_FALSE(w.motion.is_on_floor());
    EXPECT_LT(w.position().y, rest.y);
}

TEST(KinematicMotion, WalkingOffALedgeLosesTheFloorOnThatStep) {
    PhysicsSpace space;
    test::add_solid(space, test::flat_ground(-200, 0));
    Walker w(space, {-100, -0.5});
    ASSERT_TRUE(w.land());
    // A step that touches the floor on its way reports it; the first step that starts with
    // the back edge past the ledge does not.
    real_t back_at_start = 0;
    int steps = 0;
    while (w.motion.is_on_floor() && steps < 100) {
        back_at_start = w.position().x - 6;
        w.step(test::WALK_PER_STEP);
        ++steps;
    }
    ASSERT_LT(steps, 100);
    EXPECT_GE(back_at_start, 0.0);
    EXPECT_LT(back_at_start, test::WALK_PER_STEP);
}

TEST(KinematicMotion, FlatWalkCoversTheFullDistanceEachStep) {
    PhysicsSpace space;
    test::add_solid(space, test::flat_ground(-500, 500));
    Walker w(space, {-300, -0.5});
    ASSERT_TRUE(w.land());
    for (int i = 0; i < 100; ++i) {
        Vector2 d = w.step(test::WALK_PER_STEP);
        ASSERT_TRUE(w.motion.is_on_floor());
        ASSERT_NEAR(d.x, test::WALK_PER_STEP, 1e-9);
        // Only the first step lifts the body, by recovery, to one margin off the ground.
        ASSERT_NEAR(d.y, 0, i == 0 ? physics::DEFAULT_SAFE_MARGIN : 1e-4);
    }
}

// A hill: flat, a slope up, a flat crest, a slope down, flat again.
std::vector<Vector2> hill(real_t degrees) {
    real_t t = std::tan(deg_to_rad(degrees));
    real_t rise = 100 * t;
    return {{-300, 0}, {0, 0}, {100, -rise}, {200, -rise}, {300, 0}, {600, 0}, {600, 200}, {-300, 200}};
}

struct SlopeWalk {
    real_t degrees;
    real_t direction;
};

class KinematicSlopeWalk : public ::testing::TestWithParam<SlopeWalk> {};

TEST_P(KinematicSlopeWalk, StaysOnTheFloorOverSlopesAndCrests) {
    const SlopeWalk c = GetParam();
    PhysicsSpace space;
    test::add_solid(space, hill(c.degrees));
    Walker w(space, {c.direction > 0 ? -100.0 : 450.0, -0.5});
    ASSERT_TRUE(w.land());
    // Over the top of a slope the last slide may carry the body up past the crest for one
    // step (never more than the step's rise); the snap then brings it straight back down.
    const real_t rise = test::WALK_PER_STEP * std::sin(deg_to_rad(c.degrees));
    // Rays measure the gap vertically: one margin off a slope is margin / cos(angle) above it.
    const real_t touching = physics::DEFAULT_SAFE_MARGIN / std::cos(deg_to_rad(c.degrees)) + 0.02;
    int lifted_steps = 0;
    bool lifted_before = false;
    // Walking up a slope covers less ground (the player's re-move makes up for it to the right).
    auto crossed = [&] { return c.direction > 0 ? w.position().x > 320 : w.position().x < -20; };
    for (int i = 0; i < 400 && !crossed(); ++i) {
        w.step(c.direction * test::WALK_PER_STEP);
        ASSERT_TRUE(w.motion.is_on_floor()) << "step " << i << " at " << w.position();
        ASSERT_FALSE(w.motion.is_on_wall()) << "step " << i;
        real_t gap = gap_below(space, w);
        ASSERT_LE(gap, rise) << "bounced at step " << i << " at " << w.position();
        bool lifted = gap > touching;
        ASSERT_FALSE(lifted && lifted_before) << "still off the floor at step " << i;
        lifted_steps += lifted;
        lifted_before = lifted;
    }
    EXPECT_LE(lifted_steps, 1);
    EXPECT_TRUE(crossed());
}

INSTANTIATE_TEST_SUITE_P(Slopes, KinematicSlopeWalk,
                         ::testing::Values(SlopeWalk{30, 1}, SlopeWalk{30, -1}, SlopeWalk{45, 1}, SlopeWalk{45, -1}),
                         [](const ::testing::TestParamInfo<SlopeWalk>& info) {
                             return std::to_string(int(info.param.degrees)) + "Degrees" +
                                    (info.param.direction > 0 ? "Rightwards" : "Leftwards");
                         });

struct FloorAngleCase {
    real_t slope_degrees;
    real_t limit_degrees;
    bool floor;
};

class KinematicFloorAngle : public ::testing::TestWithParam<FloorAngleCase> {};

TEST_P(KinematicFloorAngle, SlopeIsFloorUpToTheLimitAndWallBeyond) {
    const FloorAngleCase c = GetParam();
    PhysicsSpace space;
    // A wide slope rising to the right through the origin.
    real_t t = std::tan(deg_to_rad(c.slope_degrees));
    test::add_solid(space, {{-200, 200 * t}, {200, -200 * t}, {200, 400}, {-200, 400}});
    Walker w(space, {0, -30});
    w.options.floor_max_angle = deg_to_rad(c.limit_degrees);
    bool touched = false;
    for (int i = 0; i < 120 && !touched; ++i) {
        w.step(0);
        touched = w.motion.get_slide_count() > 0;
    }
    ASSERT_TRUE(touched);
    EXPECT_EQ(w.motion.is_on_floor(), c.floor);
    EXPECT_EQ(w.motion.is_on_wall(), !c.floor);
    Vector2 n = w.motion.get_slide_collision(0).collision_normal;
    EXPECT_NEAR(rad_to_deg(std::acos(-n.y)), c.slope_degrees, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Limits, KinematicFloorAngle,
                         ::testing::Values(FloorAngleCase{44, 45, true}, FloorAngleCase{45, 45, true},
                                           FloorAngleCase{46, 45, false}, FloorAngleCase{46, 47, true},
                                           FloorAngleCase{48, 47, false}),
                         [](const ::testing::TestParamInfo<FloorAngleCase>& info) {
                             return "Slope" + std::to_string(int(info.param.slope_degrees)) + "Limit" +
                                    std::to_string(int(info.param.limit_degrees));
                         });

TEST(KinematicMotion, StandingOnA40DegreeSlopeDoesNotCreep) {
    PhysicsSpace space;
    real_t t = std::tan(deg_to_rad(40.0));
    test::add_solid(space, {{-200, 200 * t}, {200, -200 * t}, {200, 400}, {-200, 400}});
    Walker w(space, {0, -20});
    ASSERT_TRUE(w.land());
    w.step(0);
    Vector2 rest = w.position();
    for (int i = 0; i < 600; ++i) {
        w.step(0);
        ASSERT_TRUE(w.motion.is_on_floor()) << "step " << i;
        ASSERT_EQ(w.position(), rest) << "crept at step " << i;
    }
}

TEST(KinematicMotion, WithoutStopOnSlopeGravitySlidesTheBodyDown) {
    PhysicsSpace space;
    real_t t = std::tan(deg_to_rad(40.0));
    test::add_solid(space, {{-200, 200 * t}, {200, -200 * t}, {200, 400}, {-200, 400}});
    Walker w(space, {0, -20});
    w.options.stop_on_slope = false;
    ASSERT_TRUE(w.land());
    real_t x0 = w.position().x;
    for (int i = 0; i < 60; ++i) w.step(0);
    EXPECT_LT(w.position().x, x0 - 1);
}

TEST(KinematicMotion, WallStopsHorizontalTravelAndSetsTheWallFlag) {
    PhysicsSpace space;
    test::add_solid(space, test::flat_ground(-200, 200));
    test::add_box(space, {60, -50}, {10, 50});  // wall face at x = 50
    Walker w(space, {0, -0.5});
    ASSERT_TRUE(w.land());
    int contact_steps = 0;
    for (int i = 0; i < 40; ++i) {
        Vector2 d = w.step(test::WALK_PER_STEP);
        ASSERT_TRUE(w.motion.is_on_floor());
        real_t face = w.position().x + 6;
        ASSERT_LE(face, 50.0) << "step " << i;
        if (w.motion.is_on_wall()) {
            ++contact_steps;
            EXPECT_NEAR(w.vel.x, 0, 1e-9);
            EXPECT_GT(face, 50.0 - physics::DEFAULT_SAFE_MARGIN - 0.01);
            // After the touch, recovery settles it one margin off; then it does not move.
            if (contact_steps > 3) {
                EXPECT_NEAR(d.x, 0, 1e-3) << "step " << i;
            }
        }
    }
    EXPECT_GT(contact_steps, 20);
}

TEST(KinematicMotion, HeadBumpSetsTheCeilingFlag) {
    PhysicsSpace space;
    test::add_solid(space, test::flat_ground(-200, 200));
    test::add_box(space, {0, -29 - 10 - 5}, {100, 5});  // ceiling 10 px above the head
    Walker w(space, {0, -0.5});
    ASSERT_TRUE(w.land());
    w.step(0, true, 6);
    bool ceiling = w.motion.is_on_ceiling();
    if (!ceiling) {
        w.step(0);
        ceiling = w.motion.is_on_ceiling();
    }
    EXPECT_TRUE(ceiling);
    EXPECT_FALSE(w.motion.is_on_floor());
    EXPECT_GE(w.position().y - 14.5, -29 - 10 - physics::DEFAULT_SAFE_MARGIN);
}

// The body sits in a notch narrower than itself whose sides are too steep to be floor: the
// move reports walls only and the body cannot fall. The player's ground failsafe exists for
// exactly this case.
TEST(KinematicMotion, NarrowSteepNotchHoldsTheBodyWithoutAFloor) {
    auto run = [](std::vector<Vector2>& trace) {
        PhysicsSpace space;
        real_t t = std::tan(deg_to_rad(60.0));
        test::add_solid(space, {{-100, -100 * t}, {0, 0}, {0, 200}, {-100, 200}});
        test::add_solid(space, {{0, 0}, {100, -100 * t}, {100, 200}, {0, 200}});
        Walker w(space, {0, -40});
        int stuck = 0;
        for (int i = 0; i < 120; ++i) {
            Vector2 d = w.step(0);
            trace.push_back(w.position());
            if (i > 60) {
                EXPECT_FALSE(w.motion.is_on_floor());
                EXPECT_TRUE(w.motion.is_on_wall());
                if (std::abs(d.y) < 0.5 && w.vel.y > 0) ++stuck;
            }
        }
        EXPECT_EQ(stuck, 59);
    };
    std::vector<Vector2> a, b;
    run(a);
    run(b);
    EXPECT_EQ(a, b);
}

// Where the body dips onto the surface during a slide, its margin can touch the side face
// of the next piece at a seam: recovery then costs a few thousandths of a pixel on that step,
// never a wall contact or a stop.
TEST(KinematicMotion, WalkingOverSeamsBetweenPiecesDoesNotCatch) {
    PhysicsSpace space;
    // Ground made of separate boxes edge to edge, and one concave outline cut into pieces.
    for (int i = 0; i < 10; ++i) test::add_box(space, {-300.0 + 32 * i + 16, 16}, {16, 16});
    test::add_solid(space, {{20, 0}, {120, 0}, {120, 40}, {100, 40}, {100, 20}, {60, 20}, {60, 40}, {20, 40}});
    Walker w(space, {-280, -0.5});
    ASSERT_TRUE(w.land());
    real_t x0 = w.position().x;
    const int steps = 110;
    for (int i = 0; i < steps; ++i) {
        Vector2 d = w.step(test::WALK_PER_STEP);
        ASSERT_TRUE(w.motion.is_on_floor()) << "step " << i << " at " << w.position();
        ASSERT_FALSE(w.motion.is_on_wall()) << "caught at step " << i << " at " << w.position();
        ASSERT_NEAR(d.x, test::WALK_PER_STEP, 0.005) << "step " << i;
        ASSERT_LE(w.feet().y, 0.0);
        ASSERT_GE(w.feet().y, -physics::DEFAULT_SAFE_MARGIN - 1e-9) << "lifted at step " << i;
    }
    EXPECT_NEAR(w.position().x - x0, steps * test::WALK_PER_STEP, 0.05);
}

TEST(KinematicMotion, OneWayPlatformLetsTheBodyUpAndHoldsItFromAbove) {
    PhysicsSpace space;
    test::add_solid(space, test::flat_ground(-200, 200));
    PhysicsHandle plat = test::add_box(space, {0, -40}, {50, 2});  // top at y = -42
    space.set_shape_one_way(plat, 0, true);
    Walker w(space, {0, -0.5});
    ASSERT_TRUE(w.land());
    real_t lowest_after_apex = -1e9;
    bool up = false;
    w.step(0, true, 8);
    for (int i = 0; i < 120; ++i) {
        w.step(0);
        if (w.feet().y < -42) up = true;
        if (up) lowest_after_apex = std::max(lowest_after_apex, w.feet().y);
    }
    ASSERT_TRUE(up);
    EXPECT_TRUE(w.motion.is_on_floor());
    EXPECT_NEAR(w.feet().y, -42, physics::DEFAULT_SAFE_MARGIN + 0.01);
    EXPECT_LE(lowest_after_apex, -42 + 0.01);
    // Walking into the platform's side from the ground is not stopped either.
    space.free(w.body);
    Walker side(space, {-100, -0.5}, {6, 30});  // tall enough to reach the platform's edge
    ASSERT_TRUE(side.land());
    for (int i = 0; i < 30; ++i) {
        Vector2 d = side.step(test::WALK_PER_STEP);
        ASSERT_FALSE(side.motion.is_on_wall());
        ASSERT_NEAR(d.x, test::WALK_PER_STEP, 1e-9);
    }
}

TEST(KinematicMotion, RidesAPlatformMovedByPositionAndKeepsItsVelocityOnLeaving) {
    PhysicsSpace space;
    PhysicsHandle plat = test::add_box(space, {0, 10}, {60, 10}, ObjectKind::KINEMATIC_BODY);
    Walker w(space, {0, -0.5});
    ASSERT_TRUE(w.land());
    space.step(test::STEP);
    Vector2 offset = w.position() - space.get_transform(plat).origin;
    for (int i = 0; i < 30; ++i) {
        Transform2D xf = space.get_transform(plat);
        xf.origin += Vector2{1.5, 0};
        space.set_transform(plat, xf);
        w.step(0);
        ASSERT_TRUE(w.motion.is_on_floor());
    }
    // One step behind the platform: it reports the velocity of its last step.
    Vector2 now = w.position() - space.get_transform(plat).origin;
    EXPECT_NEAR(now.x, offset.x - 1.5, 1e-6);
    EXPECT_NEAR(now.y, offset.y, 1e-6);
    w.step(0, true);
    EXPECT_NEAR(w.vel.x, 1.5, 1e-6);
}

TEST(KinematicMotion, ZeroUpDirectionMakesEveryContactAWall) {
    PhysicsSpace space;
    test::add_solid(space, test::flat_ground(-200, 200));
    Walker w(space, {0, -2});
    w.options.up_direction = {};
    for (int i = 0; i < 30 && w.motion.get_slide_count() == 0; ++i) w.step(0);
    ASSERT_GT(w.motion.get_slide_count(), 0);
    EXPECT_FALSE(w.motion.is_on_floor());
    EXPECT_TRUE(w.motion.is_on_wall());
}

TEST(KinematicMotion, RepeatingAMoveFromARestoredPositionGivesTheSameResult) {
    PhysicsSpace space;
    test::add_solid(space, hill(30));
    Walker w(space, {-20, -0.5});
    ASSERT_TRUE(w.land());
    for (int i = 0; i < 8; ++i) w.step(test::WALK_PER_STEP);
    KinematicMotion saved = w.motion;
    Transform2D start = space.get_transform(w.body);
    Vector2 v{test::WALK_PER_STEP * 60, 13};
    Vector2 r1 = w.motion.move_and_slide_with_snap(space, w.body, v, {0, 4}, test::STEP, w.options);
    Vector2 p1 = w.position();
    space.set_transform(w.body, start);
    w.motion = saved;
    Vector2 r2 = w.motion.move_and_slide_with_snap(space, w.body, v, {0, 4}, test::STEP, w.options);
    EXPECT_EQ(r1, r2);
    EXPECT_EQ(p1, w.position());
}

// Bumpy ground cut into many pieces, so a walker often touches two at once.
std::vector<Vector2> bumpy_ground(real_t x0, real_t x1) {
    std::vector<Vector2> outline;
    for (real_t x = x0; x <= x1 + 1e-9; x += 12.5)
        outline.push_back({x, -40 * std::sin(x / 310.0) - 25 * std::sin(x / 97.0)});
    outline.push_back({x1, 200});
    outline.push_back({x0, 200});
    return outline;
}

TEST(KinematicMotion, AMoveDoesNotDependOnUnrelatedObjectsInTheSpace) {
    // The same walk over the same ground, once alone and once among areas and bodies on a
    // layer the walker ignores, created before the ground and moved every step: they change
    // how the broad phase is built, which must not change a single bit of the walk.
    PhysicsSpace alone, crowded;
    std::vector<PhysicsHandle> others;
    for (int i = 0; i < 60; ++i) {
        PhysicsHandle h = crowded.create(i % 2 ? ObjectKind::AREA : ObjectKind::KINEMATIC_BODY);
        crowded.set_layer(h, 2);
        crowded.add_shape(h, PhysicsShape::rectangle({8, 8}));
        crowded.set_transform(h, Transform2D::translation({i * 12.0, -30.0 - i % 5 * 7}));
        others.push_back(h);
    }
    test::add_solid(alone, bumpy_ground(0, 750));
    test::add_solid(crowded, bumpy_ground(0, 750));
    Walker a(alone, {40, -120}), b(crowded, {40, -120});
    for (int i = 0; i < 200; ++i) {
        real_t walk = i < 120 ? test::WALK_PER_STEP : -test::WALK_PER_STEP;
        for (size_t k = 0; k < others.size(); ++k) {
            real_t x = k * 12.0 + (i * 3.4 + k * 7.0) * (k % 2 ? 1 : -1);
            crowded.set_transform(others[k], Transform2D::translation({x, -30.0}));
        }
        a.step(walk);
        b.step(walk);
        ASSERT_EQ(a.position(), b.position()) << "step " << i;
        ASSERT_EQ(a.motion.is_on_floor(), b.motion.is_on_floor()) << "step " << i;
        ASSERT_EQ(a.motion.get_floor_normal(), b.motion.get_floor_normal()) << "step " << i;
    }
}

// A body's motion tests keep what they found around it (the solids near it, the pairs of
// pieces) for its next tests. A change to the solids between two tests must reach the
// second one: it gives exactly what a space that never tested before gives.
TEST(KinematicMotion, AChangeToTheSolidsBetweenTwoTestsReachesTheSecond) {
    struct Solids {
        PhysicsHandle ground, block, far;
    };
    struct Case {
        const char* what;
        void (*change)(PhysicsSpace&, const Solids&);
    };
    const Case cases[] = {
        {"block created in the way", [](PhysicsSpace& s, const Solids&) { test::add_box(s, {15, -10}, {2, 2}); }},
        {"block moved into the way", [](PhysicsSpace& s, const Solids& o) {
             s.set_transform(o.far, Transform2D::translation({15, -10}));
         }},
        {"block nudged", [](PhysicsSpace& s, const Solids& o) {
             s.set_transform(o.block, Transform2D::translation({22.5, -2.03}));
         }},
        {"block freed", [](PhysicsSpace& s, const Solids& o) { s.free(o.block); }},
        {"block disabled", [](PhysicsSpace& s, const Solids& o) { s.set_shape_disabled(o.block, 0, true); }},
        {"block on another layer", [](PhysicsSpace& s, const Solids& o) { s.set_layer(o.block, 2); }},
        {"ground raised", [](PhysicsSpace& s, const Solids& o) {
             s.set_transform(o.ground, Transform2D::translation({0, -0.05}));
         }},
    };
    const Vector2 motions[] = {{6, 0}, {20, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsSpace warm, cold;
        PhysicsSpace* spaces[2] = {&warm, &cold};
        PhysicsHandle body[2];
        Solids solids[2];
        for (int i = 0; i < 2; ++i) {
            PhysicsSpace& s = *spaces[i];
            solids[i] = {test::add_solid(s, test::flat_ground(-200, 200)), test::add_box(s, {22, -2}, {2, 2}),
                         test::add_box(s, {300, -2}, {2, 2})};
            body[i] = test::add_box(s, {0, -14.5 - 0.04}, test::PLAYER_EXTENTS, ObjectKind::KINEMATIC_BODY);
        }
        MotionResult r[2];
        for (Vector2 m : motions) warm.test_motion(body[0], warm.get_transform(body[0]), m, 0.08, r[0]);
        for (int i = 0; i < 2; ++i) c.change(*spaces[i], solids[i]);
        // The last test before the change first: against the same solids, it keeps its pairs.
        for (Vector2 m : {motions[1], motions[0]}) {
            for (int i = 0; i < 2; ++i) spaces[i]->test_motion(body[i], spaces[i]->get_transform(body[i]), m, 0.08, r[i]);
            EXPECT_EQ(r[0].collided, r[1].collided);
            EXPECT_EQ(r[0].travel, r[1].travel);
            EXPECT_EQ(r[0].collision_normal, r[1].collision_normal);
            EXPECT_EQ(r[0].collider.index, r[1].collider.index);
        }
    }
}

TEST(KinematicMotion, MoveAndCollideStopsAtTheObstacleWithItsNormal) {
    PhysicsSpace space;
    PhysicsHandle wall = test::add_box(space, {100, 0}, {10, 100});
    PhysicsHandle body = test::add_box(space, {0, 0}, {5, 5}, ObjectKind::KINEMATIC_BODY);
    KinematicMotion km;
    MotionResult r;
    ASSERT_TRUE(km.move_and_collide(space, body, {200, 0}, r));
    EXPECT_EQ(r.collider, wall);
    EXPECT_EQ(r.collision_normal, Vector2(-1, 0));
    EXPECT_NEAR(r.collision_point.x, 90, 1e-9);
    // Stops within one bisection step of the wall.
    real_t right = space.get_transform(body).origin.x + 5;
    EXPECT_LE(right, 90);
    EXPECT_GT(right, 90 - 200.0 / 256);
    EXPECT_NEAR((r.travel + r.remainder).x, 200, 1e-9);
    // test_move reports the same without moving.
    Transform2D at = space.get_transform(body);
    EXPECT_TRUE(km.test_move(space, body, at, {10, 0}));
    EXPECT_EQ(space.get_transform(body), at);
    EXPECT_FALSE(km.test_move(space, body, at, {-10, 0}));
}

}  // namespace
}  // namespace pello
