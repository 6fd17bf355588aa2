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

}  // namespace
}  // namespace pello
