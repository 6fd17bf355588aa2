// The world's frame through the real window, by keys alone: on the title of a game whose
// tutorial is done, Extras opens the records page with the saved numbers, and Story goes on
// in the castle lobby.

#include <gtest/gtest.h>

#include "game_window.h"

namespace pello::window_test {
namespace {

constexpr const char* MENU = "root/Title/Menu";
constexpr const char* LOBBY = "scenes/levels/castle/lobby/castle_lobby";

constexpr const char* PROGRESS = R"({"version": 1, "courses": {"tutorial_1": {"open": true,
  "shines": [{"room": "scenes/levels/tutorial_1/tutorial_1_2", "node": "Shine1"}], "best_coins": 12,
  "best_time_frames": 5321}}})";

void key_tap(GameWindow& game, const std::string& key) {
    game.key(key);
    game.settle();
}

TEST(WorldWindow, ExtrasShowsTheRecordsAndStoryGoesOnInTheLobby) {
    GameWindow game({.user_files = {{"progress.json", PROGRESS}}});
    ASSERT_TRUE(game.ok()) << game.log();
    ASSERT_TRUE(game.wait_for_rect(MENU)) << game.log();
    key_tap(game, "z");  // the title's start key, as its text says
    ASSERT_TRUE(game.wait_for(MENU, "visible", true)) << game.log();

    // Story, Settings, Extras: two steps right, then accept.
    key_tap(game, "Right");
    key_tap(game, "Right");
    ASSERT_TRUE(game.wait_for(MENU, "cycle_direction", 0)) << game.log();
    key_tap(game, "Return");
    ASSERT_TRUE(game.wait_for(MENU, "show_extras", true)) << game.log();
    ASSERT_TRUE(game.wait_for(std::string(MENU) + "/ExtrasControl/RecordsPage", "visible", true)) << game.log();
    bool best_time_shown = false;
    EXPECT_TRUE(game.wait_until([&] {
        for (const std::string& cell : game.children(std::string(MENU) + "/ExtrasControl/RecordsPage/Table")) {
            const Json text = game.get(cell, "text");
            best_time_shown = best_time_shown || (text.is_string() && text.get<std::string>() == "1:28.683");
        }
        return best_time_shown;
    })) << "the tutorial's best time from the file\n"
        << game.log();

    // Escape closes the page; back to Story and into the lobby.
    key_tap(game, "Escape");
    ASSERT_TRUE(game.wait_for(MENU, "show_extras", false)) << game.log();
    key_tap(game, "Left");
    key_tap(game, "Left");
    ASSERT_TRUE(game.wait_for(MENU, "cycle_direction", 0)) << game.log();
    key_tap(game, "Return");
    EXPECT_TRUE(game.wait_until([&] { return game.ask("scene") == LOBBY; })) << game.log();
}

}  // namespace
}  // namespace pello::window_test
