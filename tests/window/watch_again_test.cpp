// Watch Again through the real window: walk, open the pause menu with Escape, click the exit
// page's Watch Again; the room plays from its start with a banner, Space pauses it, Escape
// leaves it, and the pause menu is back over the room with the player where they stood.

#include <gtest/gtest.h>

#include "game_window.h"

namespace pello::window_test {
namespace {

constexpr const char* ROOM = "scenes/levels/tutorial_1/tutorial_1_1";
constexpr const char* SINGLETON = "root/Singleton";
constexpr const char* PLAYER = "root/Main/Player";
constexpr const char* WATCH = "root/Singleton/ReplayWatch";
constexpr const char* MENU = "root/Main/Player/Camera/HUD/HUDControl/PauseMenu";

TEST(WatchAgainWindow, FromThePauseMenuAndBackToWhereThePlayerStood) {
    GameWindow game({.scene = ROOM});
    ASSERT_TRUE(game.ok()) << game.log();
    ASSERT_TRUE(game.wait_for(PLAYER, "hp", 8)) << game.log();
    const double start_x = game.get(PLAYER, "position")[0].get<double>();
    game.key_down("Right");
    ASSERT_TRUE(game.wait_until([&] { return game.get(PLAYER, "position")[0].get<double>() > start_x + 48; }))
        << game.log();
    game.key_up("Right");
    game.settle(20);

    game.key("Escape");
    ASSERT_TRUE(game.wait_for(SINGLETON, "pause_menu", true)) << game.log();
    const Json stood = game.get(PLAYER, "position");
    std::optional<WindowRect> exit_tab = game.wait_for_rect(std::string(MENU) + "/ButtonExit");
    ASSERT_TRUE(exit_tab) << game.log();
    game.click(*exit_tab);
    ASSERT_TRUE(game.wait_for(std::string(MENU) + "/ExitMenu", "visible", true)) << game.log();
    std::optional<WindowRect> watch = game.wait_for_rect(std::string(MENU) + "/ExitMenu/ButtonWatch");
    ASSERT_TRUE(watch) << game.log();
    game.click(*watch);

    ASSERT_TRUE(game.wait_for(WATCH, "watching", true)) << game.log();
    EXPECT_TRUE(game.wait_for(SINGLETON, "pause_menu", false)) << game.log();
    game.key("space");
    EXPECT_TRUE(game.wait_until([&] {
        const Json status = game.get(WATCH, "status");
        return status.is_string() && status.get<std::string>().starts_with("paused at step");
    })) << game.log();
    const Json paused_at = game.get(PLAYER, "position");
    EXPECT_LT(paused_at[0].get<double>(), stood[0].get<double>()) << "the run plays from the room's start";
    game.key("Escape");

    ASSERT_TRUE(game.wait_for(WATCH, "watching", false)) << game.log();
    EXPECT_TRUE(game.wait_for(SINGLETON, "pause_menu", true)) << game.log();
    EXPECT_EQ(game.get(PLAYER, "position"), stood) << game.log();
}

}  // namespace
}  // namespace pello::window_test
