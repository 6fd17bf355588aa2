// Typing into the game's text fields through the real window: the characters, the editing
// keys, key repeat and the system clipboard, in the developer console's input line.

#include <gtest/gtest.h>

#include "game_window.h"

namespace pello::window_test {
namespace {

constexpr const char* ROOM = "scenes/levels/tutorial_1/tutorial_1_1";
constexpr const char* CONSOLE = "root/Singleton/Console";
constexpr const char* INPUT = "root/Singleton/Console/Input";

// The game in the first room with the console open and its input line empty.
class ConsoleWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ok()) << game.log();
        ASSERT_TRUE(game.wait_for("root/Main/Player", "hp", 8)) << game.log();
        game.key("F3");
        ASSERT_TRUE(game.wait_for(CONSOLE, "visible", true)) << game.log();
        ASSERT_TRUE(game.wait_for(INPUT, "text", "")) << game.log();
    }
    GameWindow game{{.scene = ROOM}};
};

TEST_F(ConsoleWindow, TypedCommandTakesEffect) {
    game.type("hp 3\n");
    EXPECT_TRUE(game.wait_for("root/Main/Player", "hp", 3)) << game.log();
}

TEST_F(ConsoleWindow, EveryPrintableLatin1CharacterArrives) {
    const std::string text = "Az09 !\"#$%&'()*+,-./:;<=>?@[\\]^_{|}~ ¡¿ÀÉÎÕÜßàéîõüÿ×÷£©±µ";
    game.type(text);
    EXPECT_TRUE(game.wait_for(INPUT, "text", text)) << game.log();
}

TEST_F(ConsoleWindow, EditingKeysMoveAndDelete) {
    struct Case {
        std::vector<std::string> keys;
        const char* text;
    };
    // Each case starts from "abcd" with the caret at its end; "=x" types x.
    const Case cases[] = {
        {{"Home", "Delete", "End", "BackSpace", "Left", "=X"}, "bXc"},
        {{"Left", "Left", "=-", "Right", "Delete"}, "ab-c"},
        {{"shift+Home", "=z"}, "z"},
    };
    for (const Case& c : cases) {
        game.key("ctrl+a");
        game.key("BackSpace");
        game.type("abcd");
        for (const std::string& k : c.keys) k.starts_with("=") ? game.type(k.substr(1)) : game.key(k);
        EXPECT_TRUE(game.wait_for(INPUT, "text", c.text)) << game.log();
    }
}

TEST_F(ConsoleWindow, HeldKeyRepeats) {
    game.type("aaaaaaaaaaaa");
    ASSERT_TRUE(game.wait_for(INPUT, "text", "aaaaaaaaaaaa")) << game.log();
    game.key_down("BackSpace");
    EXPECT_TRUE(game.wait_for(INPUT, "text", "")) << game.log();
    game.key_up("BackSpace");
}

TEST_F(ConsoleWindow, PastesFromAndCopiesToTheSystemClipboard) {
    game.set_clipboard("w t1 2 ünd");
    game.type("x");
    game.key("ctrl+v");
    ASSERT_TRUE(game.wait_for(INPUT, "text", "xw t1 2 ünd")) << game.log();
    game.key("shift+Home");
    game.key("ctrl+c");
    ASSERT_TRUE(game.settle()) << game.log();
    EXPECT_EQ(game.read_clipboard(), "xw t1 2 ünd") << game.log();
}

}  // namespace
}  // namespace pello::window_test
