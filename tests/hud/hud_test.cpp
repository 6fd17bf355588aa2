/*
 * Starts a room, finds the HUD under the player's camera by path, and checks the counters, the
 * coin flash, the counters' place under the pause menu and the interface scale. The tests change
 * the singleton's totals, press the pause key or resize the window, then read the nodes again.
 * Each change needs frames or steps before it is read back, because the HUD picks it up as the
 * game advances.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/render_server.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/label.h"
#include "game/gui/hud/hud_control.h"
#include "game/gui/pause/pause_content.h"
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
    // The frame that updates the number already shows 0.5. Four more frames leave some of the
    // flash, and the fifth brings it to 0.
    EXPECT_DOUBLE_EQ(hud->get_coin_flash(), 0.5);
    run.frames(4);
    EXPECT_GT(hud->get_coin_flash(), 0);
    run.frames(1);
    EXPECT_NEAR(hud->get_coin_flash(), 0, 1e-9);
}

TEST(Hud, CoinCounterStartsAtTheCarriedTotal) {
    GameRun run("tests/hud/room");
    // Set before the scene change, so the new HUD meets 12 at its start and must take it as the
    // starting value, not as a pickup that flashes.
    run.singleton().coin_total = 12;
    run.tree.change_scene("tests/hud/room");
    run.step(2);
    EXPECT_EQ(hud_part<HUDControl>(run.tree, "")->coin_label()->get_text(), "12");
    EXPECT_DOUBLE_EQ(hud_part<HUDControl>(run.tree, "")->get_coin_flash(), 0);
}

// What the insets are for: with the menu open every counter lies inside the frame the menu
// draws, and with it closed they go back to the screen's corners.
TEST(Hud, CountersMoveInsideThePauseFrameWhileTheMenuIsOpen) {
    GameRun run("tests/hud/room");
    run.step();
    auto* hud = hud_part<HUDControl>(run.tree, "");
    auto* stats = hud_part<Control>(run.tree, "Stats");
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(stats, nullptr);
    auto rows_in_hud = [&] {
        std::vector<std::pair<std::string, Rect2>> rows;
        for (Node* child : stats->get_children()) {
            auto* row = object_cast<Control>(child);
            // Hidden rows are left out, so a row that changed visibility would show up as a
            // different count after closing.
            if (!row || !row->is_visible()) continue;
            // In the HUD's own pixels, whatever the interface scale.
            rows.emplace_back(row->get_name(),
                              hud->get_global_transform().affine_inverse().xform(row->get_global_rect()));
        }
        return rows;
    };
    const Vector2 hud_size = hud->get_size();
    const Rect2 frame{
        Vector2(PauseContent::FRAME_SIDE, PauseContent::FRAME_TOP),
        hud_size - Vector2(2 * PauseContent::FRAME_SIDE, PauseContent::FRAME_TOP + PauseContent::FRAME_BOTTOM)};
    const Rect2 screen{{}, hud_size};
    // Taken before the menu opens, as the reference for the positions after it closes.
    const auto closed = rows_in_hud();
    ASSERT_FALSE(closed.empty());

    run.press("pause");
    run.frames(1);
    run.release("pause");
    // Gives the counters time to finish moving before they are measured.
    run.frames(20);
    // With the level information showing, the counters stay in view.
    EXPECT_TRUE(stats->is_visible());
    for (const auto& [name, r] : rows_in_hud())
        EXPECT_TRUE(frame.encloses(r)) << name << " at " << r.position.x << ", " << r.position.y;

    run.press("pause");
    run.frames(1);
    run.release("pause");
    run.frames(20);
    const auto closed_again = rows_in_hud();
    // Must stop the test on a mismatch, since the loop indexes both lists together.
    ASSERT_EQ(closed_again.size(), closed.size());
    for (size_t i = 0; i < closed.size(); ++i) {
        EXPECT_NEAR(closed_again[i].second.position.x, closed[i].second.position.x, 1e-3) << closed[i].first;
        EXPECT_NEAR(closed_again[i].second.position.y, closed[i].second.position.y, 1e-3) << closed[i].first;
        EXPECT_TRUE(screen.encloses(closed[i].second)) << closed[i].first;
    }
    // Closed, some counter stands outside the frame: the inset is what brings it in.
    bool any_outside = false;
    for (const auto& [name, r] : closed) any_outside = any_outside || !frame.encloses(r);
    EXPECT_TRUE(any_outside);
}

TEST(Hud, InterfaceScaleFollowsTheWindow) {
    GameRun run("tests/hud/room");
    // Twice 640x360 each way, so the scale is 2 and the HUD still lays itself out in 640x360 of
    // its own pixels.
    run.tree.service<RenderServer>().set_window_size({1280, 720});
    run.step(2);
    EXPECT_EQ(run.tree.service<GuiRoot>().get_ui_scale(), 2);
    auto* hud = hud_part<HUDControl>(run.tree, "");
    EXPECT_EQ(hud->get_size().x, 640);
    EXPECT_EQ(hud->get_size().y, 360);
}

}  // namespace
}  // namespace pello::testing
