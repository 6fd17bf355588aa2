// The Glidra: carrying a rider while sinking slowly, and coming back from the edge it
// started from once it has been out of the grown camera area long enough.

#include <gtest/gtest.h>

#include "game/classes/entity/passive/glidra/glidra.h"
#include "game/classes/ride_area/ride_area.h"
#include "tests/solids/solids_fixture.h"

namespace pello {
namespace {

using testing::SolidsRun;

TEST(Glidra, RiderSinksWithItAndIsCarriedForward) {
    SolidsRun run("glidra");
    auto* bird = run.node<Glidra>("Glidra");
    ASSERT_NE(bird, nullptr);
    for (int i = 0; i < 30 && !bird->ride_area()->has_rider(); ++i) run.step();
    ASSERT_TRUE(bird->ride_area()->has_rider());
    Vector2 bird_from = bird->get_position();
    double rider_from = run.player()->get_global_position().x;
    int time_count = bird->time_count;
    run.step(30);
    ASSERT_TRUE(bird->ride_area()->has_rider());
    EXPECT_NEAR(bird->get_position().y - bird_from.y, 30 * Glidra::RIDDEN_SINK, 1e-6);
    double forward = bird->get_position().x - bird_from.x;
    EXPECT_NEAR(forward, 30 * bird->vel.x * Glidra::TIME_SCALE, 1e-6);
    EXPECT_NEAR(run.player()->get_global_position().x - rider_from, forward, 1.0);
    EXPECT_EQ(bird->time_count, time_count);
}

TEST(Glidra, ReturnsToItsResetPointAfterNinetyStepsOutside) {
    SolidsRun run("glidra");
    auto* bird = run.node<Glidra>("Glidra");
    // The camera area runs from x 0 to 640; grown by 224, the line back from x 100 leaves it at
    // x -224, and the reset point is 20 further left.
    EXPECT_NEAR(bird->reset_position.x, -244, 1e-6);
    EXPECT_NEAR(bird->reset_position.y, -100, 1e-6);
    run.player()->set_global_position(Vector2(-100, -1));
    bird->set_position(Vector2(900, -100));
    run.step(89);
    EXPECT_GT(bird->get_position().x, 800);
    run.step();
    EXPECT_EQ(bird->get_position(), bird->reset_position);
    EXPECT_EQ(bird->reset_timer, Glidra::RESET_STEPS);
}

TEST(Glidra, GrowOutlineMovesEveryEdgeOutward) {
    for (bool reversed : {false, true}) {
        std::vector<Vector2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        if (reversed) square = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
        std::vector<Vector2> grown = Glidra::grow_outline(square, 5);
        ASSERT_EQ(grown.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(grown[i].x, square[i].x == 0 ? -5 : 15, 1e-9) << reversed;
            EXPECT_NEAR(grown[i].y, square[i].y == 0 ? -5 : 15, 1e-9) << reversed;
        }
    }
}

TEST(Glidra, DisabledStopsBeingSolidAndStaysPut) {
    SolidsRun run("glidra");
    auto* bird = run.node<Glidra>("Glidra");
    bird->set_disabled(true);
    Vector2 at = bird->get_position();
    run.step(20);
    EXPECT_EQ(bird->get_position(), at);
    EXPECT_EQ(bird->get_collision_layer() & 1u, 0u);
    EXPECT_FALSE(bird->ride_area()->is_monitoring());
}

}  // namespace
}  // namespace pello
