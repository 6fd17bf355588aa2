#include <gtest/gtest.h>

#include "engine/render/render_server.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/label.h"
#include "game/gui/hud/hud_control.h"
#include "tests/game/game_run.h"
#include "tests/hud/hud_paths.h"

namespace pello::testing {
namespace {

TEST(Hud, EveryRoomsPlayerCarriesTheHudWithTheDialogBox) {
    GameRun run("tests/hud/room");
    ASSERT_NE(hud_part<HUDControl>(run.tree, ""), nullptr);
    EXPECT_NE(hud_part<Node>(run.tree, "DialogBox"), nullptr);
    EXPECT_NE(hud_part<Node>(run.tree, "PauseMenu"), nullptr);
}

TEST(Hud, CoinPickupFlashesTheCounterAndTheFlashFadesInFiveFrames) {
    GameRun run("tests/hud/room");
    run.step();
    auto* hud = hud_part<HUDControl>(run.tree, "");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->coin_label()->get_text(), "0");
    EXPECT_DOUBLE_EQ(hud->get_coin_flash(), 0);

    run.singleton().coin_total = 3;
    run.singleton().red_coin_total = 1;
    run.frames(1);
    EXPECT_EQ(hud->coin_label()->get_text(), "3");
    EXPECT_EQ(hud->red_coin_label()->get_text(), "1");
    EXPECT_DOUBLE_EQ(hud->get_coin_flash(), 0.5);
    run.frames(4);
    EXPECT_GT(hud->get_coin_flash(), 0);
    run.frames(1);
    EXPECT_NEAR(hud->get_coin_flash(), 0, 1e-9);
}

TEST(Hud, CoinCounterStartsAtTheCarriedTotal) {
    GameRun run("tests/hud/room");
    run.singleton().coin_total = 12;
    run.tree.change_scene("tests/hud/room");
    run.step(2);
    EXPECT_EQ(hud_part<HUDControl>(run.tree, "")->coin_label()->get_text(), "12");
    EXPECT_DOUBLE_EQ(hud_part<HUDControl>(run.tree, "")->get_coin_flash(), 0);
}

TEST(Hud, CountersMoveInsideThePauseFrameWhileTheMenuIsOpen) {
    GameRun run("tests/hud/room");
    run.step();
    auto* stats = hud_part<Control>(run.tree, "Stats");
    ASSERT_NE(stats, nullptr);
    run.press("pause");
    run.frames(1);
    run.release("pause");
    run.frames(20);
    EXPECT_NEAR(stats->get_margin(Control::SIDE_LEFT), 37, 1e-3);
    EXPECT_NEAR(stats->get_margin(Control::SIDE_RIGHT), -37, 1e-3);
    EXPECT_NEAR(stats->get_margin(Control::SIDE_TOP), 19, 1e-3);
    EXPECT_NEAR(stats->get_margin(Control::SIDE_BOTTOM), -33, 1e-3);
    // With the level information showing, the counters stay in view.
    EXPECT_TRUE(stats->is_visible());
}

TEST(Hud, InterfaceScaleFollowsTheWindow) {
    GameRun run("tests/hud/room");
    run.tree.service<RenderServer>().set_window_size({1280, 720});
    run.step(2);
    EXPECT_EQ(run.tree.service<GuiRoot>().get_ui_scale(), 2);
    auto* hud = hud_part<HUDControl>(run.tree, "");
    EXPECT_EQ(hud->get_size().x, 640);
    EXPECT_EQ(hud->get_size().y, 360);
}

}  // namespace
}  // namespace pello::testing
