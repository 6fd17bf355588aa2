/*
 * Plays frames in a HUD room and follows the life meter through two jobs: turning five charged
 * coins into one point of health, and sliding into and out of view. The tests write health and
 * coins straight into the player, run a counted number of frames and read the nodes gathered in
 * Meter. Coins wait while health is full or the game is paused. The meter stays in view while
 * health is below 8 or the menu is open. Several frame counts are exact, so a changed speed or
 * delay fails here.
 */
#include <gtest/gtest.h>

#include "game/gui/hud/coin_charge.h"
#include "game/gui/hud/life_meter.h"
#include "tests/game/game_run.h"
#include "tests/hud/hud_paths.h"

namespace pello::testing {
namespace {

// Looks the parts up once, by path, and leaves a pointer null when a node is absent or of another
// type. The nodes belong to the room, so build it after the room has started and look them up
// afresh after a room change.
struct Meter {
    explicit Meter(GameRun& run)
        : meter(hud_part<LifeMeter>(run.tree, "LifeMeter")),
          coin_meter(hud_part<CoinCharge>(run.tree, "LifeMeter/MeterBase/Filler/CoinMeter")),
          power(hud_part<CoinCharge>(run.tree, "LifeMeter/PowerIndicator")),
          ring(hud_part<CanvasItem>(run.tree, "LifeMeter/MeterBase/Filler/CoinMeter/CoinRing")),
          filler(hud_part<AnimatedSprite>(run.tree, "LifeMeter/MeterBase/Filler")) {}
    LifeMeter* meter;
    CoinCharge* coin_meter;
    CoinCharge* power;
    CanvasItem* ring;
    AnimatedSprite* filler;
};

// Runs one frame itself, which counts towards the totals in the tests. Releasing the key lets the
// next call register as a new press.
void toggle_pause(GameRun& run) {
    run.press("pause");
    run.frames(1);
    run.release("pause");
}

TEST(LifeMeter, FiveCoinsWaitAtFullHealthAndConvertOnTheFirstFrameBelowIt) {
    GameRun run("tests/hud/room");
    run.step();
    Meter m(run);
    ASSERT_TRUE(m.meter && m.coin_meter && m.power && m.ring && m.filler);
    PlayerCharacter& p = *run.player();
    p.health.coins_toward_health = 5;
    run.frames(1);
    EXPECT_EQ(p.health.hp, 8);
    EXPECT_EQ(p.health.coins_toward_health, 5);
    EXPECT_EQ(m.coin_meter->get_animation(), "charge");
    EXPECT_EQ(m.coin_meter->get_frame(), 5);
    EXPECT_EQ(m.power->get_frame(), 5);

    // One point below full is enough: the next frame spends the five coins and brings 7 back to 8.
    p.health.hp = 7;
    run.frames(1);
    EXPECT_EQ(p.health.hp, 8);
    EXPECT_EQ(p.health.coins_toward_health, 0);
    EXPECT_EQ(m.meter->coin_save, 0);
    EXPECT_EQ(m.coin_meter->get_animation(), "flash");
    EXPECT_EQ(m.power->get_animation(), "flash");
    EXPECT_TRUE(m.ring->is_visible());
    EXPECT_EQ(m.filler->get_frame(), 7) << "the meter shows the health it had before this frame's conversion";
    run.frames(1);
    EXPECT_EQ(m.filler->get_frame(), 8);
}

TEST(LifeMeter, NoConversionWhilePaused) {
    GameRun run("tests/hud/room");
    run.step();
    PlayerCharacter& p = *run.player();
    toggle_pause(run);
    p.health.hp = 4;
    p.health.coins_toward_health = 5;
    run.frames(10);
    EXPECT_EQ(p.health.hp, 4);
    EXPECT_EQ(p.health.coins_toward_health, 5);
    // The menu has to be closed before the waiting coins count: 4 becomes 5 and the charge drops
    // to 0.
    toggle_pause(run);
    run.frames(1);
    EXPECT_EQ(p.health.hp, 5);
    EXPECT_EQ(p.health.coins_toward_health, 0);
}

TEST(LifeMeter, ChargeArrivingDuringTheFlashShowsWhenItEnds) {
    GameRun run("tests/hud/room");
    run.step();
    Meter m(run);
    PlayerCharacter& p = *run.player();
    p.health.hp = 6;
    p.health.coins_toward_health = 5;
    run.frames(1);
    ASSERT_EQ(m.coin_meter->get_animation(), "flash");
    // The flash is not interrupted by the new charge. Its frame, 2, waits in _temp_frame until the
    // flash ends, and -1 then marks that nothing is waiting.
    p.health.coins_toward_health = 2;
    run.frames(1);
    EXPECT_EQ(m.coin_meter->get_animation(), "flash");
    EXPECT_EQ(m.coin_meter->_temp_frame, 2);
    EXPECT_TRUE(m.ring->is_visible());
    run.frames(5);
    EXPECT_GT(m.coin_meter->get_frame(), 0);
    EXPECT_FALSE(m.ring->is_visible()) << "the ring shows on the flash's first frame only";
    run.frames(60);
    EXPECT_EQ(m.coin_meter->get_animation(), "charge");
    EXPECT_EQ(m.coin_meter->get_frame(), 2);
    EXPECT_EQ(m.coin_meter->_temp_frame, -1);
}

TEST(LifeMeter, SlidesInOnDamageAndOutThreeSecondsAfterFullHealth) {
    GameRun run("tests/hud/room");
    run.step();
    Meter m(run);
    PlayerCharacter& p = *run.player();
    EXPECT_DOUBLE_EQ(m.meter->progress, 0);
    EXPECT_NEAR(m.meter->get_margin(Control::SIDE_TOP), LifeMeter::start_pos, 1e-6);

    p.health.hp = 5;
    run.frames(21);
    EXPECT_GE(m.meter->progress, 1);
    EXPECT_NEAR(m.meter->get_margin(Control::SIDE_TOP), LifeMeter::end_pos, 0.05);
    EXPECT_DOUBLE_EQ(run.singleton().meter_progress, m.meter->progress);
    run.frames(300);
    EXPECT_GE(m.meter->progress, 1) << "the meter stays while health is below full";

    p.health.hp = 8;
    // 179 frames and one more make 180, three seconds at 60 frames a second; the meter must not
    // start to leave before the last of them.
    run.frames(179);
    EXPECT_GE(m.meter->progress, 1);
    run.frames(1);
    EXPECT_TRUE(m.meter->rechange_moving);
    run.frames(12);
    EXPECT_LE(m.meter->progress, 0);
    EXPECT_FALSE(m.meter->rechange_moving);
    EXPECT_LE(m.meter->get_margin(Control::SIDE_TOP), LifeMeter::start_pos + 1e-6);
}

TEST(LifeMeter, PauseMenuBringsTheHiddenMeterDownTo60) {
    GameRun run("tests/hud/room");
    run.step();
    Meter m(run);
    toggle_pause(run);
    // With the frame inside toggle_pause this makes ten, enough for the whole way in.
    run.frames(9);
    EXPECT_DOUBLE_EQ(m.meter->progress, 1);
    EXPECT_NEAR(m.meter->get_margin(Control::SIDE_TOP), 60, 0.05);

    // At full health the menu was the only reason to show it: it leaves with the menu, then
    // its resting place goes back to 42.
    toggle_pause(run);
    run.frames(11);
    EXPECT_LE(m.meter->progress, 0);
    EXPECT_FALSE(m.meter->rechange_moving);
    run.frames(20);
    EXPECT_NEAR(m.meter->end_adjust, LifeMeter::end_pos, 1e-3);
}

TEST(LifeMeter, ClosingThePauseMenuBelowFullHealthKeepsTheMeterAt42) {
    GameRun run("tests/hud/room");
    run.step();
    Meter m(run);
    run.player()->health.hp = 6;
    // Lets the meter arrive because of the lost health first, so that closing the menu moves its
    // resting place from 60 back to 42 without hiding it.
    run.frames(25);
    toggle_pause(run);
    run.frames(20);
    EXPECT_NEAR(m.meter->get_margin(Control::SIDE_TOP), 60, 0.05);
    toggle_pause(run);
    run.frames(20);
    EXPECT_GE(m.meter->progress, 1);
    EXPECT_NEAR(m.meter->get_margin(Control::SIDE_TOP), LifeMeter::end_pos, 0.05);
}

TEST(LifeMeter, CoinsAlreadyChargedShowOnEntering) {
    GameRun run("tests/hud/hurt_with_pack");
    run.step();
    Meter m(run);
    EXPECT_EQ(run.player()->health.coins_toward_health, 3);
    EXPECT_EQ(m.coin_meter->get_frame(), 3);
    EXPECT_EQ(m.power->get_frame(), 3);
}

TEST(LifeMeter, ProgressCarriesIntoTheNextRoom) {
    GameRun run("tests/hud/room");
    run.step();
    run.player()->health.hp = 3;
    run.frames(30);
    run.singleton().warp_to("tests/hud/room", run.player());
    run.step(2);
    // Looked up again because the warp built a new HUD, even though the room's path is the same.
    auto* meter = hud_part<LifeMeter>(run.tree, "LifeMeter");
    ASSERT_NE(meter, nullptr);
    EXPECT_GE(meter->progress, 1);
}

}  // namespace
}  // namespace pello::testing
