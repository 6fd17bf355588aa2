// The space without nodes: handles, narrow and broad phase, queries, area events.

#include "engine/physics/physics_space.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <memory>
#include <random>

#include "engine/math/geometry.h"
#include "engine/physics/collision_solver.h"
#include "engine/physics/convex_decomposition.h"
#include "engine/physics/physics_log.h"
#include "tests/physics/physics_fixture.h"

namespace pello {
namespace {

// Tests the physics core directly, without a scene tree: handles, contact maths, cutting outlines
// into convex pieces, the box tree, queries and area events. Most expected values follow by hand
// from the shapes' sizes, while the box tree is checked against a plain scan and the simulation
// against a second run of itself. Tests of a space create objects through handles; for area events
// they call step to find overlaps and then read the queue with pop_event. This guard counts logged
// errors by taking over the one shared log sink, so two of them must not be alive together.
struct ErrorCount {
    int count = 0;
    ErrorCount() {
        PhysicsLog::set_sink([this](const std::string&) { ++count; });
    }
    // The sink holds a pointer to this object, so it has to be replaced before the object is gone.
    ~ErrorCount() { PhysicsLog::set_sink({}); }
};

TEST(PhysicsSpace, FreedHandleNeverReachesTheObjectThatReusesItsSlot) {
    ErrorCount errors;
    PhysicsSpace space;
    PhysicsHandle old = space.create(ObjectKind::STATIC_BODY, 7);
    space.free(old);
    PhysicsHandle now = space.create(ObjectKind::AREA, 8);
    // The rest of the test means something only if the new object really took the old slot.
    ASSERT_EQ(now.index, old.index);
    EXPECT_FALSE(space.is_valid(old));
    space.set_transform(old, Transform2D::translation({50, 50}));
    space.free(old);
    // One error each for the late set_transform and the second free. Asking is_valid about a dead
    // handle is allowed and logs nothing.
    EXPECT_EQ(errors.count, 2);
    EXPECT_TRUE(space.is_valid(now));
    EXPECT_EQ(space.get_transform(now).origin, Vector2());
    EXPECT_EQ(space.get_user_id(now), 8u);
}

// The normal is the direction in which A has to move to get clear of B, and the depth is how far.
struct ContactCase {
    const char* what;
    PhysicsShape a;
    Vector2 a_at;
    PhysicsShape b;
    Vector2 b_at;
    Vector2 normal;
    real_t depth;
};

TEST(CollisionSolver, ContactNormalsAndDepths) {
    // The depths by hand: 10 + 10 - 18 = 2 for the stacked boxes, and 10 + 20 - 29 = 1 side by
    // side. The circle's centre is (3, -3) from the corner (20, -10), so it overlaps by 5 less the
    // square root of 18, about 0.76. The capsule reaches down to -8 + 5 + 4 = 1, and the two
    // circles overlap by 3 + 3 - 4 = 2.
    const std::vector<ContactCase> cases = {
        {"box on box", PhysicsShape::rectangle({10, 10}), {0, -18}, PhysicsShape::rectangle({20, 10}), {0, 0}, {0, -1}, 2},
        {"box beside box", PhysicsShape::rectangle({10, 10}), {-29, 0}, PhysicsShape::rectangle({20, 10}), {0, 0}, {-1, 0}, 1},
        {"circle on a box corner", PhysicsShape::circle(5), {23, -13}, PhysicsShape::rectangle({20, 10}), {0, 0},
         Vector2(3, -3).normalized(), 5 - std::sqrt(18.0)},
        {"capsule across a segment", PhysicsShape::capsule(4, 10), {0, -8}, PhysicsShape::segment({-50, 0}, {50, 0}), {0, 0},
         {0, -1}, 1},
        {"circle in circle", PhysicsShape::circle(3), {4, 0}, PhysicsShape::circle(3), {0, 0}, {1, 0}, 2},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConvexPiece a(c.a.piece(0), Transform2D::translation(c.a_at));
        ConvexPiece b(c.b.piece(0), Transform2D::translation(c.b_at));
        Contact ct;
        ASSERT_TRUE(CollisionSolver::contact(a, {}, b, ct));
        EXPECT_NEAR(ct.normal.x, c.normal.x, 1e-9);
        EXPECT_NEAR(ct.normal.y, c.normal.y, 1e-9);
        EXPECT_NEAR(ct.depth, c.depth, 1e-9);
        // Moving A out along the normal by the depth leaves them just touching.
        EXPECT_FALSE(CollisionSolver::overlap(a, ct.normal * (ct.depth + 1e-9), b));
        EXPECT_TRUE(CollisionSolver::overlap(a, ct.normal * (ct.depth * 0.5), b));
    }
}

// The box's bottom edge lies exactly on the segment at y = 0. Contact without depth must not
// count, or a body resting on a floor would be stuck in it.
TEST(CollisionSolver, TouchingIsNotOverlappingAndTheSweepSeesThinObstacles) {
    ConvexPiece box(PhysicsShape::rectangle({5, 5}).piece(0), Transform2D::translation({0, -5}));
    ConvexPiece floor(PhysicsShape::segment({-20, 0}, {20, 0}).piece(0), Transform2D{});
    EXPECT_FALSE(CollisionSolver::overlap(box, {}, floor));
    EXPECT_TRUE(CollisionSolver::overlap(box, {0, 0.001}, floor));
    // The box starts with its bottom at -30 and ends covering y 0 to 10, where it only touches the
    // segment. Neither end position overlaps, so only looking along the path finds the obstacle.
    EXPECT_TRUE(CollisionSolver::swept_may_touch(box, {0, -30}, {0, 40}, floor));
    // Moved 30 to the right the box covers x 25 to 35, past the segment's end at 20.
    EXPECT_FALSE(CollisionSolver::swept_may_touch(box, {30, -30}, {0, 40}, floor));
}

TEST(ConvexDecomposition, PiecesAreConvexAndCoverTheOutlineInEitherWinding) {
    // A comb: a base with three teeth, plus a repeated closing point.
    std::vector<Vector2> comb = {{0, 0},   {10, 0},  {10, -30}, {20, -30}, {20, 0},  {30, 0}, {30, -30},
                                 {40, -30}, {40, 0}, {50, 0},   {50, -30}, {60, -30}, {60, 10}, {0, 10}, {0, 0}};
    for (bool reversed : {false, true}) {
        std::vector<Vector2> outline = comb;
        if (reversed) std::reverse(outline.begin(), outline.end());
        std::vector<std::vector<Vector2>> pieces;
        std::string error;
        ASSERT_TRUE(ConvexDecomposition::decompose(outline, pieces, &error)) << error;
        real_t area = 0;
        for (const auto& p : pieces) {
            area += std::abs(geometry::signed_area(p));
            for (size_t i = 0; i < p.size(); ++i) {
                Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
                // The sign is checked without abs, so the pieces must come back in one winding
                // whichever way the outline ran. Zero is allowed, since a corner may lie on a
                // straight edge.
                EXPECT_GE((b - a).cross(c - b), 0) << "reflex corner";
            }
        }
        // The base is 60 by 10 and each tooth 10 by 30, so the pieces must add up to 600 + 900 =
        // 1500. A piece lost or made twice would change the sum.
        EXPECT_NEAR(area, std::abs(geometry::signed_area(comb)), 1e-9);
        // The outline has 14 distinct corners, and cutting it into triangles would give 12 pieces.
        EXPECT_LE(pieces.size(), 7u);  // base and teeth, not a fan of triangles
    }
}

// Terrain (a hilly top over a flat bottom) is cut into vertical strips: their boxes only
// touch, so a body's motion box meets just the pieces under it.
TEST(ConvexDecomposition, HillsBecomeStripsWhoseBoxesDoNotOverlap) {
    std::vector<Vector2> hill;
    // Over this range the sine passes through more than half a turn, so the top has both a hill
    // and a dip. The 21 surface points include x = 250, because 12.5 adds up without rounding.
    for (real_t x = 0; x <= 250; x += 12.5) hill.push_back({x, -40 * std::sin(x / 60.0)});
    hill.push_back({250, 200});
    hill.push_back({0, 200});
    std::vector<std::vector<Vector2>> pieces;
    ASSERT_TRUE(ConvexDecomposition::decompose(hill, pieces));
    std::vector<Rect2> boxes;
    real_t area = 0;
    for (const auto& p : pieces) {
        ASSERT_LE(p.size(), ConvexDecomposition::MAX_PIECE_POINTS);
        area += std::abs(geometry::signed_area(p));
        // The box starts at a corner of the piece with no size; starting from a default box would
        // stretch it to the origin.
        Rect2 b{p[0], {}};
        for (Vector2 v : p) b = b.expand(v);
        boxes.push_back(b);
    }
    EXPECT_NEAR(area, std::abs(geometry::signed_area(hill)), 1e-6);
    // Neighbours may share an edge, which gives an intersection of zero area; the tolerance only
    // covers rounding.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_LE(boxes[i].intersection(boxes[j]).area(), 1e-9) << "pieces " << i << " and " << j;
}

// A cut that would put a corner in the middle of a floor (a bridge over two legs) is not
// made: the top stays one edge, so a walker crossing it meets no seam.
TEST(ConvexDecomposition, AFloorIsNeverCutInTheMiddle) {
    // The deck fills y 0 to 20, with legs at x 20 to 60 and 100 to 120. The inner corners at (60,
    // 20) and (100, 20) invite vertical cuts that would leave corners at x = 60 and x = 100 on the
    // top, while a level cut at y = 20 does not.
    std::vector<Vector2> bridge = {{20, 0}, {120, 0}, {120, 40}, {100, 40}, {100, 20}, {60, 20}, {60, 40}, {20, 40}};
    std::vector<std::vector<Vector2>> pieces;
    ASSERT_TRUE(ConvexDecomposition::decompose(bridge, pieces));
    for (const auto& p : pieces)
        for (Vector2 v : p) EXPECT_FALSE(v.y == 0 && v.x > 20 && v.x < 120) << "corner at " << v.x << " on the top";
}

// Points on one line count as too few even when they differ, as 0, 10, 20 and 30 do. Repeated
// closing points are accepted, and an empty reason marks the outline that must succeed.
TEST(ConvexDecomposition, UnusableOutlinesSayWhy) {
    struct Case {
        std::vector<Vector2> outline;
        const char* why;
    };
    for (const Case& c : std::vector<Case>{{{{0, 0}, {1, 1}}, "fewer than 3 distinct points"},
                                           {{{0, 0}, {5, 0}, {10, 0}, {5, 0}}, "fewer than 3 distinct points"},
                                           {{{0, 0}, {10, 0}, {20, 0.0}, {30, 0}}, "fewer than 3 distinct points"},
                                           {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, "edges cross"},
                                           {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {0, 0}}, ""}}) {
        std::vector<std::vector<Vector2>> pieces;
        std::string error;
        bool ok = ConvexDecomposition::decompose(c.outline, pieces, &error);
        EXPECT_EQ(ok, std::string(c.why).empty());
        if (!ok) {
            EXPECT_EQ(error, c.why);
        }
    }
}

// The tree may hold boxes larger than the real ones, so a query can offer extra candidates, which
// the callback drops by testing the exact box. A leaf that the tree fails to offer cannot be made
// up for and shows as a difference.
TEST(AabbTree, QueriesMatchABruteForceScanThroughInsertsMovesAndRemovals) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<real_t> pos(0, 1000), size(1, 60);
    AabbTree tree;
    std::vector<Rect2> boxes;
    std::vector<int> leaves;
    // The fixed seed repeats the same boxes on each run, and values in braces are drawn from left
    // to right, so their order is fixed as well.
    auto random_box = [&] { return Rect2{pos(rng), pos(rng), size(rng), size(rng)}; };
    for (int i = 0; i < 500; ++i) {
        boxes.push_back(random_box());
        leaves.push_back(tree.insert(boxes.back(), i, i % 2 ? 4.0 : 0.0));
    }
    for (int round = 0; round < 300; ++round) {
        int k = static_cast<int>(rng() % boxes.size());
        if (round % 3 == 0 && leaves[k] >= 0) {
            tree.remove(leaves[k]);
            // The box stays in its list and only the leaf is marked as gone, because the tree's
            // user values are indexes into that list.
            leaves[k] = -1;
        } else if (leaves[k] >= 0) {
            boxes[k] = random_box();
            tree.set_fat_box(leaves[k], boxes[k].grow(4.0));
        }
    }
    ASSERT_TRUE(tree.validate());
    // At most 100 of the 500 leaves are removed, and an even tree of that size is about 9 levels
    // high. One that had grown into a chain would be hundreds.
    EXPECT_LE(tree.height(), 20);
    for (int q = 0; q < 100; ++q) {
        Rect2 query = random_box();
        std::vector<int> found;
        tree.query(query, [&](int user) {
            if (boxes[user].intersects(query, true)) found.push_back(user);
            return true;
        });
        std::vector<int> expected;
        for (size_t i = 0; i < boxes.size(); ++i)
            if (leaves[i] >= 0 && boxes[i].intersects(query, true)) expected.push_back(static_cast<int>(i));
        // The tree promises no order of results, while the scan produces rising indexes.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected);
    }
}

// The boxes' centres run from x = 0 to 4.95 and each reaches 10 to either side, so all 100 contain
// the point (5, 0). Odd ones are on layer 1 and even ones on layer 2, which leaves 50 for a mask
// of 1.
TEST(PhysicsSpace, PointAndRectQueriesHonourTheLimitMaskAndKinds) {
    PhysicsSpace space;
    for (int i = 0; i < 100; ++i) {
        PhysicsHandle h = test::add_box(space, {i * 0.05, 0}, {10, 10});
        space.set_layer(h, i % 2 ? 1u : 2u);
    }
    // It lies among the bodies, yet the count below stays at 100: a default filter returns no
    // areas.
    PhysicsHandle area = test::add_box(space, {0, 0}, {10, 10}, ObjectKind::AREA);
    QueryFilter all;
    EXPECT_EQ(space.intersect_rect({-5, -5, 10, 10}, 32, all).size(), 32u);
    EXPECT_EQ(space.intersect_point({5, 0}, 1000, all).size(), 100u);
    QueryFilter odd;
    odd.mask = 1;
    for (const ShapeResult& r : space.intersect_point({5, 0}, 1000, odd)) EXPECT_EQ(space.get_layer(r.collider), 1u);
    EXPECT_EQ(space.intersect_point({5, 0}, 1000, odd).size(), 50u);
    QueryFilter areas_only;
    areas_only.bodies = false;
    areas_only.areas = true;
    auto hits = space.intersect_point({0, 0}, 10, areas_only);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, area);
    EXPECT_TRUE(space.intersect_point({500, 500}, 10, all).empty());
    EXPECT_TRUE(space.intersect_point({0, 0}, 0, all).empty());
}

TEST(PhysicsSpace, ShapeContactsGiveTheFirstPointWhereABodyMeetsWater) {
    PhysicsShape water = PhysicsShape::rectangle({100, 50});
    PhysicsShape body = PhysicsShape::rectangle(test::PLAYER_EXTENTS);
    // Water surface at y = 0; the body's feet 3 px below it.
    auto pairs = PhysicsSpace::shape_contacts(water, Transform2D::translation({0, 50}), body,
                                              Transform2D::translation({20, 3 - 14.5}), 4);
    ASSERT_GE(pairs.size(), 2u);
    // The feet are at y = 3 and the surface at y = 0, so this shows that the first point lies on
    // the first shape given, the water. Its x must be under the body, which spans 20 - 6 to 20 +
    // 6.
    EXPECT_NEAR(pairs[0].y, 0, 1e-9);
    EXPECT_GE(pairs[0].x, 14 - 1e-9);
    EXPECT_LE(pairs[0].x, 26 + 1e-9);
}

// Events wait in a queue between step and pop_event, so monitoring can stop while some are unread.
// The rule kept here is that a reader gets an exit only for an enter it has already seen.
TEST(PhysicsSpace, AreaEventsStayPairedWhenMonitoringStopsBeforeTheyAreRead) {
    PhysicsSpace space;
    PhysicsHandle area = test::add_box(space, {0, 0}, {10, 10}, ObjectKind::AREA);
    PhysicsHandle a = test::add_box(space, {0, 0}, {2, 2}, ObjectKind::KINEMATIC_BODY);
    PhysicsHandle b = test::add_box(space, {3, 0}, {2, 2}, ObjectKind::KINEMATIC_BODY);
    space.step(test::STEP);
    AreaEvent e;
    ASSERT_TRUE(space.pop_event(e));
    EXPECT_TRUE(e.entered);
    EXPECT_EQ(e.other, a);
    // b's enter is still queued: stopping withdraws it; a's (already seen) gets its exit.
    space.set_monitoring(area, false);
    ASSERT_TRUE(space.pop_event(e));
    EXPECT_FALSE(e.entered);
    EXPECT_EQ(e.other, a);
    EXPECT_FALSE(space.pop_event(e));
    space.step(test::STEP);
    EXPECT_FALSE(space.pop_event(e));
    space.set_monitoring(area, true);
    space.step(test::STEP);
    // Adds 1 for an enter and 0 for an exit. Both bodies are still inside, so each has to be
    // announced anew.
    int enters = 0;
    while (space.pop_event(e)) enters += e.entered;
    EXPECT_EQ(enters, 2);
    // Freeing a body inside ends its overlap once.
    space.free(b);
    // The exit is queued by free itself, with no step in between, and the step below must not
    // report it again.
    ASSERT_TRUE(space.pop_event(e));
    EXPECT_FALSE(e.entered);
    EXPECT_EQ(e.other, b);
    space.step(test::STEP);
    EXPECT_FALSE(space.pop_event(e));
}

// Each run builds its own space, so a difference can come only from something that varies between
// runs, such as an order taken from memory addresses. The two results are compared with each other
// and not with a stored number, so tuning the physics does not break the test.
TEST(PhysicsSpace, SameScriptedSceneGivesTheSameStateEveryRun) {
    auto run = [] {
        PhysicsSpace space;
        test::add_solid(space, {{-400, 0}, {-100, 0}, {0, -60}, {100, -60}, {250, 20}, {400, 20}, {400, 200}, {-400, 200}});
        std::vector<std::unique_ptr<test::Walker>> walkers;
        for (int i = 0; i < 8; ++i) walkers.push_back(std::make_unique<test::Walker>(space, Vector2{-350.0 + 90 * i, -100}));
        uint64_t hash = 1469598103934665603ull;
        for (int step = 0; step < 300; ++step) {
            for (size_t i = 0; i < walkers.size(); ++i) {
                // The offset of 7 steps per walker keeps the jumps from all falling on the same
                // step.
                bool jump = walkers[i]->motion.is_on_floor() && (step + static_cast<int>(i) * 7) % 97 == 0;
                // Direction turns every 60 steps and neighbours walk opposite ways, so they cover
                // the slopes both up and down.
                walkers[i]->step(((step / 60 + static_cast<int>(i)) % 2 ? 1 : -1) * test::WALK_PER_STEP, jump);
                Vector2 p = walkers[i]->position();
                // Hashing the raw bits lets a difference in the last digit count, and multiplying
                // after each value makes the order count too. The copy takes 8 bytes, so real_t
                // has to be that wide.
                for (real_t v : {p.x, p.y}) {
                    uint64_t bits;
                    std::memcpy(&bits, &v, sizeof bits);
                    hash = (hash ^ bits) * 1099511628211ull;
                }
            }
        }
        return hash;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace pello
