// A player's whole way through the real window with one kind of input alone: from the
// title into the first room, walking, pausing, changing a setting and back to the title,
// once with the keyboard only and once with a gamepad only (a virtual pad made with SDL's
// virtual joystick API, whose buttons reach the game as a real pad's do).

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "game_window.h"

namespace pello::window_test {
namespace {

constexpr const char* TITLE = "scenes/menus/title/title";
constexpr const char* FIRST_ROOM = "scenes/levels/tutorial_1/tutorial_1_1";
constexpr const char* MENU = "root/Title/Menu";
constexpr const char* SINGLETON = "root/Singleton";
constexpr const char* PLAYER = "root/Main/Player";
constexpr const char* TABS = "root/Main/Player/Camera/HUD/HUDControl/PauseMenu";

// One kind of input: how it presses a menu direction, accept, back, pause, and how it holds
// a walk to the right.
struct Hands {
    std::function<void(const std::string&)> tap;  // "up", "down", "left", "right", "accept", "pause"
    std::function<void(bool)> walk_right;
};

Hands keyboard(GameWindow& game) {
    auto tap = [&game](const std::string& what) {
        static const std::map<std::string, std::string> keys = {
            {"up", "Up"},         {"down", "Down"},    {"left", "Left"}, {"right", "Right"},
            {"accept", "Return"}, {"pause", "Escape"}, {"start", "z"}};
        game.key(keys.at(what));
        game.settle();
    };
    return {tap, [&game](bool down) { down ? game.key_down("Right") : game.key_up("Right"); }};
}

Hands pad(GameWindow& game) {
    auto press = [&game](const std::string& button) {
        game.ask("pad press " + button);
        game.settle();
        game.ask("pad release " + button);
        game.settle();
    };
    auto tap = [press](const std::string& what) {
        static const std::map<std::string, std::string> buttons = {
            {"up", "dpup"},  {"down", "dpdown"}, {"left", "dpleft"}, {"right", "dpright"},
            {"accept", "a"}, {"pause", "start"}, {"start", "a"}};
        press(buttons.at(what));
    };
    return {tap, [&game](bool down) {
                game.ask(std::string(down ? "pad press" : "pad release") + " dpright");
                game.settle();
            }};
}

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The way itself, the same for both kinds of input.
void title_to_room_and_back(GameWindow& game, const Hands& hands) {
    ASSERT_TRUE(game.wait_until([&] {
        hands.tap("start");
        return game.get(MENU, "visible") == true;
    })) << game.log();
    // Story is in the centre of the carousel at first.
    hands.tap("accept");
    ASSERT_TRUE(game.wait_until([&] { return game.ask("scene") == FIRST_ROOM; })) << game.log();
    ASSERT_TRUE(game.wait_for(PLAYER, "hp", 8)) << game.log();

    const Json start = game.get(PLAYER, "position");
    hands.walk_right(true);
    EXPECT_TRUE(game.wait_until([&] {
        const Json now = game.get(PLAYER, "position");
        return now.is_array() && start.is_array() && now[0].get<double>() > start[0].get<double>() + 40;
    })) << "the player walks\n"
        << game.log();
    hands.walk_right(false);

    // Pause, Options (two tabs right), back along the tabs to the page and down to Infinite
    // Water, which accept ticks.
    hands.tap("pause");
    ASSERT_TRUE(game.wait_for(SINGLETON, "pause_menu", true)) << game.log();
    hands.tap("right");
    hands.tap("right");
    hands.tap("accept");
    ASSERT_TRUE(game.wait_for(std::string(TABS) + "/OptionsMenu", "visible", true)) << game.log();
    hands.tap("left");
    hands.tap("left");
    for (int i = 0; i < 10 && !ends_with(game.focus(), "/InfiniteWater"); ++i) hands.tap("down");
    ASSERT_TRUE(ends_with(game.focus(), "/InfiniteWater")) << game.focus() << "\n" << game.log();
    hands.tap("accept");
    EXPECT_TRUE(game.wait_for(SINGLETON, "infinite_water", true)) << game.log();

    // Up to the tabs, right to Exit, into its page, down to "Quit to Title".
    auto on_a_tab = [&] {
        const std::string focus = game.focus();
        return focus.rfind(std::string(TABS) + "/Button", 0) == 0 &&
               focus.find('/', std::string(TABS).size() + 1) == std::string::npos;
    };
    for (int i = 0; i < 12 && !on_a_tab(); ++i) hands.tap("up");
    for (int i = 0; i < 4 && !ends_with(game.focus(), "PauseMenu/ButtonExit"); ++i) hands.tap("right");
    ASSERT_TRUE(ends_with(game.focus(), "PauseMenu/ButtonExit")) << game.focus() << "\n" << game.log();
    hands.tap("accept");
    ASSERT_TRUE(game.wait_for(std::string(TABS) + "/ExitMenu", "visible", true)) << game.log();
    for (int i = 0; i < 6 && !ends_with(game.focus(), "ExitMenu/ButtonQuit"); ++i) hands.tap("down");
    ASSERT_TRUE(ends_with(game.focus(), "ExitMenu/ButtonQuit")) << game.focus() << "\n" << game.log();
    hands.tap("accept");
    EXPECT_TRUE(game.wait_until([&] { return game.ask("scene") == TITLE; })) << game.log();
}

TEST(JourneyWindow, KeyboardAloneFromTheTitleIntoARoomAndBack) {
    GameWindow game({.scene = TITLE});
    ASSERT_TRUE(game.ok()) << game.log();
    title_to_room_and_back(game, keyboard(game));
}

TEST(JourneyWindow, GamepadAloneFromTheTitleIntoARoomAndBack) {
    GameWindow game({.scene = TITLE});
    ASSERT_TRUE(game.ok()) << game.log();
    ASSERT_TRUE(game.ask("pad plug").is_boolean()) << game.log();
    title_to_room_and_back(game, pad(game));
}

}  // namespace
}  // namespace pello::window_test
