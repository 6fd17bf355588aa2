// The window's size keys in a real window: whatever size the player dragged the window to,
// the steps land on whole multiples of the game's 640 x 360.

#include <gtest/gtest.h>

#include "game_window.h"

namespace pello::window_test {
namespace {

TEST(WindowSizeKeys, StepsAfterAFreeResizeKeepTheGamesShape) {
    struct Case {
        int width, height;
        const char* key;
        Json size;
    };
    const Case cases[] = {
        {1700, 700, "F9", Json::array({640, 360})},
        {1700, 700, "F10", Json::array({1280, 720})},
        {1000, 800, "F9", Json::array({640, 360})},
    };
    for (const Case& c : cases) {
        GameWindow game({.width = c.width, .height = c.height});
        ASSERT_TRUE(game.ok()) << game.log();
        game.key(c.key);
        EXPECT_TRUE(game.wait_until([&] { return game.ask("window")["size"] == c.size; }))
            << c.width << "x" << c.height << " " << c.key << " gave " << game.ask("window").dump() << "\n" << game.log();
    }
}

}  // namespace
}  // namespace pello::window_test
