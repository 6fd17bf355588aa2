// The pause menu's map through the real window: in a room of a course, with saved progress in
// the user folder, Escape and Enter on the Map tab show that course's numbers from the file.

#include <gtest/gtest.h>

#include "game_window.h"

namespace pello::window_test {
namespace {

constexpr const char* ROOM = "scenes/levels/mountain_1/mountain_1_2";
constexpr const char* SINGLETON = "root/Singleton";
constexpr const char* PLAYER = "root/Main/Player";
constexpr const char* MAP = "root/Main/Player/Camera/HUD/HUDControl/PauseMenu/MapMenu";
constexpr const char* COURSE = "root/Main/Player/Camera/HUD/HUDControl/PauseMenu/MapMenu/Courses/mountain_1";

constexpr const char* PROGRESS = R"({"version": 1, "courses": {"mountain_1": {"open": true,
  "shines": [{"room": "scenes/levels/mountain_1/mountain_1_3", "node": "ShineSummit"}],
  "red_coins": [{"room": "scenes/levels/mountain_1/mountain_1_2", "node": "CoinRed2"}],
  "best_time_frames": 7384}}})";

void key_tap(GameWindow& game, const std::string& key) {
    game.key(key);
    game.settle();
}

std::string text_of(GameWindow& game, const std::string& node) {
    const Json text = game.get(node, "text");
    return text.is_string() ? text.get<std::string>() : "<" + node + " has no text>";
}

TEST(MapWindow, TheMapTabShowsTheCourseFromTheSavedProgress) {
    GameWindow game({.scene = ROOM, .width = 1920, .height = 1080, .user_files = {{"progress.json", PROGRESS}}});
    ASSERT_TRUE(game.ok()) << game.log();
    ASSERT_TRUE(game.wait_for(PLAYER, "hp", 8)) << game.log();
    key_tap(game, "Escape");
    ASSERT_TRUE(game.wait_for(SINGLETON, "pause_menu", true)) << game.log();
    // The focus starts on the Map tab; Enter opens its page.
    key_tap(game, "Return");
    ASSERT_TRUE(game.wait_for(MAP, "visible", true)) << game.log();
    ASSERT_TRUE(game.wait_for_rect(std::string(COURSE) + "/Title")) << game.log();

    EXPECT_EQ(text_of(game, std::string(COURSE) + "/Title"), "Frostpeak Climb");
    EXPECT_EQ(text_of(game, std::string(COURSE) + "/BestTime"), "Best time  2:03.067");
    EXPECT_EQ(text_of(game, std::string(COURSE) + "/ShineCount"), "Shines  1 / 3");
    EXPECT_EQ(text_of(game, std::string(COURSE) + "/RedCoins"), "Red coins  1 / 8");
    EXPECT_EQ(text_of(game, std::string(COURSE) + "/Rooms/Here"), "Ice Caves");
    const std::vector<std::string> shines = game.children(std::string(COURSE) + "/Shines");
    ASSERT_EQ(shines.size(), 3u) << game.log();
    EXPECT_NE(shines[0].find("Missing"), std::string::npos) << shines[0];
    EXPECT_NE(shines[2].find("Collected"), std::string::npos) << "the summit's shine is the saved one: " << shines[2];

    // Escape leaves the menu and the game runs again.
    key_tap(game, "Escape");
    EXPECT_TRUE(game.wait_for(SINGLETON, "pause_menu", false)) << game.log();
}

}  // namespace
}  // namespace pello::window_test
