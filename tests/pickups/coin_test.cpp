// Coins: what each colour is worth, health progress only while hurt (the life meter turns
// every five into a point of health, so the cases stay below five), and collection
// remembered per room across a re-entry and a death; a respawning coin hides and returns.

#include <gtest/gtest.h>

#include "game/classes/global/flag_server.h"
#include "game/classes/pickup/coin/coin_pickup.h"
#include "tests/pickups/pickup_fixture.h"

namespace pello {
namespace {

using testing::PickupRun;

TEST(Coins, WalkingThroughARowCollectsEveryCoin) {
    PickupRun run("coins");
    run.press("right");
    for (int i = 0; i < 200 && run.has("CoinBlue1"); ++i) run.step();
    EXPECT_FALSE(run.has("CoinYellow1"));
    EXPECT_FALSE(run.has("CoinRed1"));
    EXPECT_FALSE(run.has("CoinBlue1"));
    EXPECT_EQ(run.singleton().coin_total, 1 + 2 + 5);
    EXPECT_EQ(run.singleton().red_coin_total, 1);
}

TEST(Coins, ValueAndHealthProgressByColourAndHealth) {
    struct Case {
        const char* coin;
        int hp;
        int coins;
        int red;
        int toward_health;
    };
    for (Case c : {Case{"CoinYellow1", 5, 1, 0, 1}, {"CoinRed1", 5, 2, 1, 2}, {"CoinRed1", 7, 2, 1, 2},
                   {"CoinBlue1", 8, 5, 0, 0}, {"CoinYellow1", 8, 1, 0, 0}}) {
        PickupRun run("coins");
        run.player()->health.hp = c.hp;
        run.touch(c.coin);
        EXPECT_FALSE(run.has(c.coin)) << c.coin;
        EXPECT_EQ(run.singleton().coin_total, c.coins) << c.coin << " at hp " << c.hp;
        EXPECT_EQ(run.singleton().red_coin_total, c.red) << c.coin;
        EXPECT_EQ(run.player()->health.coins_toward_health, c.toward_health) << c.coin << " at hp " << c.hp;
    }
}

TEST(Coins, CollectedCoinStaysGoneOnReentryAndTheOtherStays) {
    PickupRun run("room");
    run.touch("CoinYellow2");
    ASSERT_FALSE(run.has("CoinYellow2"));
    EXPECT_EQ(run.singleton().coin_total, 1);
    run.singleton().warp_to(PickupRun::path_of("room"), run.player(), Vector2(0, -1));
    run.step(2);
    EXPECT_TRUE(run.has("CoinYellow1"));
    EXPECT_FALSE(run.has("CoinYellow2"));
    EXPECT_EQ(run.singleton().coin_total, 1);
    // The ids are handed out in the same order on every visit.
    auto* first = run.find<Node>("CoinYellow1/PickupArea");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->get("_pickup_id").as_int(), 0);
}

TEST(Coins, CollectedCoinStaysGoneAfterDeath) {
    PickupRun run("room");
    run.touch("CoinYellow1");
    const ObjectId first = run.player()->get_instance_id();
    run.player()->health.hp = 0;
    run.step(60);
    ASSERT_TRUE(run.player());
    ASSERT_NE(run.player()->get_instance_id(), first) << "the room has been reloaded";
    EXPECT_FALSE(run.has("CoinYellow1"));
    EXPECT_TRUE(run.has("CoinYellow2"));
}

TEST(Coins, RespawningCoinHidesThenReturnsAfterItsDelay) {
    PickupRun run("room");
    auto* coin = run.find<CoinPickup>("CoinRed1");
    ASSERT_TRUE(coin);
    run.touch("CoinRed1");
    EXPECT_EQ(run.singleton().coin_total, 2);
    ASSERT_EQ(run.find<CoinPickup>("CoinRed1"), coin) << "a respawning coin is kept";
    EXPECT_TRUE(coin->get_disabled());
    auto* sprite = coin->get_node_as<CanvasItem>("Sprite");
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->is_visible());
    // Standing in it while hidden gains nothing. 5 seconds are 300 steps; the timer counts
    // from 0 and must exceed 5, so the coin is back on the 302nd step after collection.
    run.step(290);
    EXPECT_EQ(run.singleton().coin_total, 2);
    EXPECT_TRUE(coin->get_disabled());
    run.player()->set_global_position(Vector2(0, -1));
    run.step(12);
    EXPECT_FALSE(coin->get_disabled());
    EXPECT_TRUE(sprite->is_visible());
    run.touch("CoinRed1");
    EXPECT_EQ(run.singleton().coin_total, 4);
    // Still flagged: the next visit finds it gone.
    EXPECT_TRUE(run.flags().get_flag_state(coin->_pickup_id));
}

}  // namespace
}  // namespace pello
