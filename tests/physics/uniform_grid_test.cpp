// The solids' grid must give the motion test exactly what the static tree gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/physics/uniform_grid.h"
#include "tests/physics/physics_fixture.h"

namespace pello {
namespace {

TEST(UniformGrid, QueriesMatchABruteForceScanOnceEachThroughInsertsAndRemovals) {
    std::mt19937 rng(777);
    // Integer coordinates put many borders exactly on cell lines; negative ones test the
    // rounding of cells below zero.
    std::uniform_int_distribution<int> pos(-300, 300), size(0, 150);
    UniformGrid grid(64);
    std::vector<Rect2> boxes;
    std::vector<bool> live;
    auto random_box = [&] {
        return Rect2{real_t(pos(rng)), real_t(pos(rng)), real_t(size(rng)), real_t(size(rng))};
    };
    for (int i = 0; i < 300; ++i) {
        boxes.push_back(random_box());
        live.push_back(true);
        grid.insert(i, boxes.back());
    }
    // Boxes too big for the cells, or not finite, still answer.
    const real_t inf = std::numeric_limits<real_t>::infinity();
    for (Rect2 big : {Rect2{-1e6, -10, 2e6, 20}, Rect2{-inf, 0, inf, 5}}) {
        boxes.push_back(big);
        live.push_back(true);
        grid.insert(static_cast<int>(boxes.size()) - 1, big);
    }
    for (size_t k = 0; k < boxes.size(); k += 3) {
        grid.remove(static_cast<int>(k), boxes[k]);
        live[k] = false;
    }
    EXPECT_EQ(grid.size(), static_cast<int>(std::count(live.begin(), live.end(), true)));
    for (int q = 0; q < 200; ++q) {
        Rect2 query = random_box();
        std::vector<int> found;
        ASSERT_TRUE(grid.query(query, [&](int user) { found.push_back(user); }));
        std::sort(found.begin(), found.end());
        std::vector<int> expected;
        for (size_t i = 0; i < boxes.size(); ++i)
            if (live[i] && boxes[i].intersects(query, true)) expected.push_back(static_cast<int>(i));
        EXPECT_EQ(found, expected) << "query " << q;  // duplicates would show here too
    }
}

TEST(UniformGrid, TagsSelectEntriesAndEmptiedCellsLoseNothing) {
    UniformGrid grid(16);
    // Many small boxes in cells of their own, tagged by parity, then most of them removed:
    // the emptied cells are dropped along the way.
    constexpr int N = 2000;
    auto box_of = [](int i) { return Rect2{real_t(i % 50) * 40, real_t(i / 50) * 40, 8, 8}; };
    for (int i = 0; i < N; ++i) grid.insert(i, box_of(i), i % 2 ? 0b10 : 0b01);
    for (int i = 0; i < N; ++i)
        if (i % 10 != 0) grid.remove(i, box_of(i));
    grid.set_tags(0, box_of(0), 0b100);
    for (uint64_t want : {0b01ull, 0b10ull, 0b100ull, 0b111ull, 0b1000ull}) {
        std::vector<int> found;
        // Too big for one query: ask it window by window (borders count, so each window
        // stops short of the next box along).
        for (real_t y = 0; y < 2000; y += 40)
            for (real_t x = 0; x < 2000; x += 240)
                ASSERT_TRUE(grid.query({x, y, 239, 39}, [&](int u) { found.push_back(u); }, want));
        std::sort(found.begin(), found.end());
        std::vector<int> expected;
        for (int i = 0; i < N; i += 10) {
            uint64_t tags = i == 0 ? 0b100 : (i % 2 ? 0b10 : 0b01);
            if (tags & want) expected.push_back(i);
        }
        EXPECT_EQ(found, expected) << "want " << want;
    }
    EXPECT_EQ(grid.size(), N / 10);
}

TEST(UniformGrid, LeavesQueriesItCannotAnswerCheaplyToTheCaller) {
    UniformGrid grid(64);
    grid.insert(0, {0, 0, 10, 10});
    const real_t nan = std::numeric_limits<real_t>::quiet_NaN();
    for (Rect2 query : {Rect2{-1e5, -1e5, 2e5, 2e5}, Rect2{nan, 0, 10, 10}, Rect2{0, 0, -5, 10}})
        EXPECT_FALSE(grid.query(query, [](int) {}));
}

TEST(UniformGrid, AMovedSolidIsMetWhereItIsNowAndNotWhereItWas) {
    PhysicsSpace space;
    PhysicsHandle block = test::add_box(space, {0, 0}, {10, 10});
    PhysicsHandle body = test::add_box(space, {0, -100}, {5, 5}, ObjectKind::KINEMATIC_BODY);
    space.set_mask(body, 1);
    // Far enough that the solid's leaf is put back in the tree, and so in other cells.
    space.set_transform(block, Transform2D::translation({300, 0}));
    MotionResult r;
    EXPECT_FALSE(space.test_motion(body, space.get_transform(body), {0, 200}, 0.08, r));
    space.set_transform(body, Transform2D::translation({300, -100}));
    ASSERT_TRUE(space.test_motion(body, space.get_transform(body), {0, 200}, 0.08, r));
    EXPECT_EQ(r.collider, block);
    EXPECT_NEAR(r.travel.y, 85, 200.0 / 256);  // the cast resolves 1/256 of the motion
    // Freed, it is gone from the grid as well.
    space.free(block);
    EXPECT_FALSE(space.test_motion(body, space.get_transform(body), {0, 200}, 0.08, r));
}

// Moving bodies are listed in a grid that motion tests and areas read, and in a tree that
// rays and point queries read, which is brought up to date only when asked: every kind of
// question must see a moved body where it is now, however often it moved in between.
TEST(UniformGrid, AMovedBodyIsWhereItIsNowForEveryKindOfQuestion) {
    PhysicsSpace space;
    PhysicsHandle mover = test::add_box(space, {0, 0}, {6, 14.5}, ObjectKind::KINEMATIC_BODY);
    PhysicsHandle probe = test::add_box(space, {600, -100}, {5, 5}, ObjectKind::KINEMATIC_BODY);
    space.set_mask(probe, 1);
    PhysicsHandle area = space.create(ObjectKind::AREA);
    space.add_shape(area, PhysicsShape::rectangle({8, 8}));
    space.set_transform(area, Transform2D::translation({600, 0}));
    EXPECT_EQ(space.intersect_point({0, 0}, 4).size(), 1u);  // the tree is built here
    space.step(test::STEP);  // placed; from now on moving it is motion
    for (int i = 1; i <= 60; ++i) space.set_transform(mover, Transform2D::translation({10.0 * i, 0}));
    space.step(test::STEP);
    EXPECT_TRUE(space.overlaps(area, mover));
    EXPECT_TRUE(space.intersect_point({0, 0}, 4).empty());
    ASSERT_EQ(space.intersect_point({600, 10}, 4).size(), 1u);
    RayResult ray;
    ASSERT_TRUE(space.intersect_ray({600, -50}, {600, 50}, ray));
    EXPECT_EQ(ray.collider, mover);
    MotionResult r;
    ASSERT_TRUE(space.test_motion(probe, space.get_transform(probe), {0, 200}, 0.08, r));
    EXPECT_EQ(r.collider, mover);
    // Its velocity is that of the step's displacement, and back to rest after a still step.
    EXPECT_NEAR(space.get_velocity_at(mover, {600, 0}).x, 600 / test::STEP, 1e-6);
    space.step(test::STEP);
    EXPECT_EQ(space.get_velocity_at(mover, {600, 0}), Vector2{});
    space.free(mover);
    space.step(test::STEP);
    EXPECT_FALSE(space.overlaps(area, mover));
    EXPECT_TRUE(space.intersect_point({600, 10}, 4).empty());
}

}  // namespace
}  // namespace pello
