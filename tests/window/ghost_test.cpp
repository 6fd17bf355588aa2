// The ghost through the real window: a room with a kept best run, the option "Ghost" turned on
// in the pause menu's options page by keys alone; back in the room the ghost is there and moves
// along the best run while the player stands still.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game_window.h"

namespace pello::window_test {
namespace {

constexpr const char* ROOM = "scenes/levels/tutorial_1/tutorial_1_1";
constexpr const char* SINGLETON = "root/Singleton";
constexpr const char* GHOST = "root/Singleton/Ghost";
constexpr const char* PLAYER = "root/Main/Player";
constexpr const char* TABS = "root/Main/Player/Camera/HUD/HUDControl/PauseMenu";
// A run of the first room that dashes to its right, from the replay regression set.
constexpr const char* BEST_RUN = PELLO_DATA_DIR "/../tests/replays/tutorial_dash.pelloreplay";

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void key_tap(GameWindow& game, const std::string& key) {
    game.key(key);
    game.settle();
}

TEST(GhostWindow, TurnedOnInTheOptionsItRunsTheRoomsBestRun) {
    const std::string run = read_bytes(BEST_RUN);
    ASSERT_FALSE(run.empty()) << BEST_RUN;
    GameWindow game({.scene = ROOM,
                     .user_files = {{"replays/kept-best.pelloreplay", run},
                                    {"replays/best.json", std::string("{\"") + ROOM +
                                                              "\": {\"file\": \"kept-best.pelloreplay\", "
                                                              "\"steps\": 1200}}\n"}}});
    ASSERT_TRUE(game.ok()) << game.log();
    ASSERT_TRUE(game.wait_for(PLAYER, "hp", 8)) << game.log();
    EXPECT_EQ(game.get(GHOST, "visible"), false) << "off until the player asks for it";

    // Pause menu, Options tab, back to the Map tab and down the check boxes to Ghost.
    key_tap(game, "Escape");
    ASSERT_TRUE(game.wait_for(SINGLETON, "pause_menu", true)) << game.log();
    key_tap(game, "Right");
    key_tap(game, "Right");
    key_tap(game, "Return");
    ASSERT_TRUE(game.wait_for(std::string(TABS) + "/OptionsMenu", "visible", true)) << game.log();
    key_tap(game, "Left");
    key_tap(game, "Left");
    for (int i = 0; i < 12 && !game.focus().ends_with("/Ghost"); ++i) key_tap(game, "Down");
    ASSERT_TRUE(game.focus().ends_with("/Ghost")) << game.focus() << "\n" << game.log();
    key_tap(game, "Return");
    ASSERT_TRUE(game.wait_for(SINGLETON, "ghost", true)) << game.log();
    key_tap(game, "Escape");
    ASSERT_TRUE(game.wait_for(SINGLETON, "pause_menu", false)) << game.log();

    ASSERT_TRUE(game.wait_for(GHOST, "visible", true)) << game.log();
    EXPECT_EQ(game.get(GHOST, "has_run"), true);
    const Json player = game.get(PLAYER, "position");
    const Json first = game.get(GHOST, "position");
    ASSERT_TRUE(first.is_array()) << game.log();
    EXPECT_TRUE(game.wait_until([&] {
        const Json now = game.get(GHOST, "position");
        return now.is_array() && now[0].get<double>() > first[0].get<double>() + 24;
    })) << "the ghost dashes right as the best run did\n"
        << game.log();
    EXPECT_EQ(game.get(PLAYER, "position"), player) << "the player stays where they stand";
    // What the window shows, to look at when this fails.
    game.save_picture(PELLO_TEST_TMP "/ghost-window.ppm");
}

}  // namespace
}  // namespace pello::window_test
