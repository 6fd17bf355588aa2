// Dropped coins: the throw-out, bounces that lose half their height each time, sliding to a
// stop on the ground, a slower fall in water, and the short delay before one can be taken.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/classes/pickup/coin/coin_entity.h"
#include "engine/core/packed_scene.h"
#include "engine/core/resource_cache.h"
#include "game/classes/pickup/coin/coin_pickup.h"
#include "tests/pickups/pickup_fixture.h"

namespace pello {
namespace {

using testing::PickupRun;

TEST(CoinEntity, PopVelocityThrowsUpAndToEitherSide) {
    PickupRun run("drops");
    auto* coin = run.find<CoinEntity>("DryCoin");
    ASSERT_TRUE(coin);
    for (int i = 0; i < 50; ++i) {
        coin->pop_velocity();
        EXPECT_DOUBLE_EQ(coin->vel.y, -3.71);
        EXPECT_GE(coin->vel.x, -2 * 0.53);
        EXPECT_LT(coin->vel.x, 2 * 0.53);
    }
}

TEST(CoinEntity, BouncesLowerEachTimeAndSlidesToAStop) {
    PickupRun run("drops");
    auto* coin = run.find<CoinEntity>("DryCoin");
    ASSERT_TRUE(coin);
    coin->vel = Vector2(1, 0);
    std::vector<double> bounces;  // upward speed just after each floor contact
    double before = 0;
    for (int i = 0; i < 400; ++i) {
        run.step();
        if (coin->vel.y < 0 && before >= 0 && i > 0) bounces.push_back(-coin->vel.y);
        before = coin->vel.y;
    }
    ASSERT_GE(bounces.size(), 2u);
    for (size_t i = 1; i < bounces.size(); ++i) EXPECT_LT(bounces[i], bounces[i - 1] * 0.75) << "bounce " << i;
    EXPECT_TRUE(coin->is_on_floor());
    EXPECT_EQ(coin->vel.y, 0) << "a bounce too small to see is dropped";
    EXPECT_GT(coin->vel.x, 0);
    EXPECT_LT(coin->vel.x, 1e-6) << "the ground takes a quarter of the sideways speed each step";
}

TEST(CoinEntity, FallsMoreSlowlyInWater) {
    PickupRun run("drops");
    auto* dry = run.find<CoinEntity>("DryCoin");
    auto* wet = run.find<CoinEntity>("WetCoin");
    ASSERT_TRUE(dry && wet);
    run.step(25);
    ASSERT_GT(wet->_water_bodies, 0);
    EXPECT_LT(wet->vel.y, dry->vel.y);
    EXPECT_LT(wet->get_global_position().y, dry->get_global_position().y);
}

TEST(CoinEntity, PlacedCoinStaysPut) {
    PickupRun run("room");
    auto* coin = run.find<CoinEntity>("CoinYellow1");
    ASSERT_TRUE(coin);
    const Vector2 start = coin->get_global_position();
    run.step(30);
    EXPECT_EQ(coin->get_global_position(), start);
}

TEST(CoinEntity, DroppedCoinCannotBeTakenUntilActive) {
    PickupRun run("drops");
    auto* coin = run.find<CoinEntity>("DryCoin");
    ASSERT_TRUE(coin);
    // Put the player under the coin: it falls straight onto the player.
    run.player()->set_global_position(coin->get_global_position());
    run.step(coin->active_timer - 2);
    EXPECT_TRUE(run.has("DryCoin"));
    EXPECT_EQ(run.singleton().coin_total, 0);
    run.step(4);
    EXPECT_FALSE(run.has("DryCoin"));
    EXPECT_EQ(run.singleton().coin_total, 1);
}

TEST(CoinEntity, AssignedIdIsUsedInsteadOfAClaim) {
    PickupRun run("drops");
    auto* coin = run.find<CoinEntity>("DryCoin");
    ASSERT_TRUE(coin);
    CoinPickup* area = coin->get_pickup_node();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->_pickup_id, 0);
    // A coin made in play with an id its dropper already holds claims none of its own.
    auto extra = ResourceCache::get().load_as<PackedScene>("res://classes/pickup/coin/yellow/coin_yellow.scene");
    ASSERT_TRUE(extra);
    std::unique_ptr<Node> made = extra->instantiate();
    auto* dropped = dynamic_cast<CoinEntity*>(made.get());
    ASSERT_TRUE(dropped);
    dropped->get_pickup_node()->assign_pickup_id(7);
    const int next_before = run.flags()._assign_id;
    run.tree.get_current_scene()->add_child(std::move(made));
    EXPECT_EQ(dropped->get_pickup_node()->_pickup_id, 7);
    EXPECT_EQ(run.flags()._assign_id, next_before);
}

}  // namespace
}  // namespace pello
