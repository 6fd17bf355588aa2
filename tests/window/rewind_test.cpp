// Rewinding a test play through the real window: open a level in the designer, start a test
// play with the top bar's Start, run right, hold Backspace until the player is back, let go,
// then Q ("Edit here") brings the designer back with its view centred on the player.

#include <gtest/gtest.h>

#include "game_window.h"

namespace pello::window_test {
namespace {

constexpr const char* DESIGNER = "scenes/menus/level_designer/level_designer";
constexpr const char* MAIN = "root/Main";
constexpr const char* PLAYER = "root/Main/Player";
constexpr const char* BAR = "root/Main/TestPlayBar";
// A floor from x -320 to 1600 (top at y 0) and the player's start at (32, -16).
constexpr const char* FLOOR_LEVEL = "PL0.eNpjYAADRgY4UPj__8P__zAh1v__DoBoNgcY2QAWgZAMAGYEDtc";

double x_of(const Json& position) { return position.is_array() ? position[0].get<double>() : 0; }

TEST(RewindWindow, HoldBackspaceToRewindThenEditHere) {
    GameWindow game({.scene = DESIGNER, .extra_args = {"--level-code", FLOOR_LEVEL}});
    ASSERT_TRUE(game.ok()) << game.log();
    std::optional<WindowRect> start = game.wait_for_rect("root/Main/UILayer/LDUI/TopBar/Start");
    ASSERT_TRUE(start) << game.log();
    game.click(*start);
    ASSERT_TRUE(game.wait_for(MAIN, "in_level", true)) << game.log();
    ASSERT_TRUE(game.wait_for_rect(PLAYER)) << game.log();
    const Json hint = game.get(BAR, "text");
    ASSERT_TRUE(hint.is_string()) << game.log();
    EXPECT_NE(hint.get<std::string>().find("Edit here"), std::string::npos) << hint;

    const double start_x = x_of(game.get(PLAYER, "position"));
    game.key_down("Right");
    ASSERT_TRUE(game.wait_until([&] { return x_of(game.get(PLAYER, "position")) > start_x + 300; })) << game.log();
    game.key_up("Right");
    game.settle(10);
    const double ran_to = x_of(game.get(PLAYER, "position"));

    game.key_down("BackSpace");
    ASSERT_TRUE(game.wait_for(BAR, "rewinding", true)) << game.log();
    EXPECT_TRUE(game.wait_until([&] { return x_of(game.get(PLAYER, "position")) < ran_to - 150; })) << game.log();
    game.key_up("BackSpace");
    ASSERT_TRUE(game.wait_for(BAR, "rewinding", false)) << game.log();
    game.settle(10);
    const Json stood = game.get(PLAYER, "position");
    // The player was running at the step rewound to, and slides on a little from there.
    EXPECT_LT(x_of(stood), ran_to - 100) << "the play goes on from where it was rewound to";
    EXPECT_GT(x_of(stood), start_x - 1);

    game.key("q");
    ASSERT_TRUE(game.wait_for(MAIN, "in_level", false)) << game.log();
    ASSERT_TRUE(game.wait_for_rect("root/Main/UILayer/LDUI/TopBar/Start")) << game.log();
    // The camera's place is the view's top-left corner: at 1280 x 720 and zoom 1 the view
    // shows 640 x 360 level pixels.
    const Json camera = game.get("root/Main/Camera", "position");
    ASSERT_TRUE(camera.is_array()) << game.log();
    EXPECT_NEAR(camera[0].get<double>() + 320, stood[0].get<double>(), 16) << game.log();
    EXPECT_NEAR(camera[1].get<double>() + 180, stood[1].get<double>(), 16) << game.log();
}

}  // namespace
}  // namespace pello::window_test
