// The menus through the real window with the keyboard alone and with a gamepad alone (a
// virtual pad made with SDL's virtual joystick API, whose buttons reach the game as a real
// pad's do), pads plugged in and out while playing, and settings kept across a restart.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game_window.h"

namespace pello::window_test {
namespace {

constexpr const char* ROOM = "scenes/levels/tutorial_1/tutorial_1_1";
constexpr const char* SINGLETON = "root/Singleton";
constexpr const char* PLAYER = "root/Main/Player";
constexpr const char* TABS = "root/Main/Player/Camera/HUD/HUDControl/PauseMenu";

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A pad button pressed and let go, each side seen by the game before the next.
void pad_tap(GameWindow& game, const std::string& button) {
    game.ask("pad press " + button);
    game.settle();
    game.ask("pad release " + button);
    game.settle();
}

void key_tap(GameWindow& game, const std::string& key) {
    game.key(key);
    game.settle();
}

TEST(MenusWindow, PauseMenuAndOptionsByKeysAlone) {
    GameWindow game({.scene = ROOM});
    ASSERT_TRUE(game.ok()) << game.log();
    ASSERT_TRUE(game.wait_for(PLAYER, "hp", 8)) << game.log();
    key_tap(game, "Escape");
    ASSERT_TRUE(game.wait_for(SINGLETON, "pause_menu", true)) << game.log();
    // Map, Aquapak, Options: accept opens the page; back along the tabs to Map, whose page
    // stays open, and down from there to the first check box.
    key_tap(game, "Right");
    key_tap(game, "Right");
    key_tap(game, "Return");
    ASSERT_TRUE(game.wait_for(std::string(TABS) + "/OptionsMenu", "visible", true)) << game.log();
    key_tap(game, "Left");
    key_tap(game, "Left");
    key_tap(game, "Down");
    key_tap(game, "Return");
    EXPECT_TRUE(game.wait_for(SINGLETON, "disable_limits", true)) << "Camera Fix ticked by Enter\n" << game.log();

    // Rebinding: right to the list's first entry (Left), accept, then the key to add.
    key_tap(game, "Right");
    std::vector<std::string> left;
    for (const std::string& path : game.find("left"))
        if (path.find("OptionsMenu") != std::string::npos) left.push_back(path);
    ASSERT_FALSE(left.empty()) << game.log();
    key_tap(game, "Return");
    key_tap(game, "k");
    EXPECT_TRUE(game.wait_until([&] {
        const Json text = game.get(left.front() + "/KeyList", "text");
        return text.is_string() && text.get<std::string>().find(", K") != std::string::npos;
    })) << game.log();
    EXPECT_NE(read_text(game.user_dir() + "/pello/controls.json").find("\"k:75\""), std::string::npos);

    // Escape leaves the menu and the game runs again.
    key_tap(game, "Escape");
    EXPECT_TRUE(game.wait_for(SINGLETON, "pause_menu", false)) << game.log();
}

TEST(MenusWindow, PauseMenuByAVirtualPadAlone) {
    GameWindow game({.scene = ROOM});
    ASSERT_TRUE(game.ok()) << game.log();
    ASSERT_TRUE(game.wait_for(PLAYER, "hp", 8)) << game.log();
    ASSERT_TRUE(game.ask("pad plug").is_boolean()) << game.log();
    pad_tap(game, "start");
    ASSERT_TRUE(game.wait_for(SINGLETON, "pause_menu", true)) << game.log();
    for (int i = 0; i < 3; ++i) pad_tap(game, "dpright");
    pad_tap(game, "a");
    ASSERT_TRUE(game.wait_for(std::string(TABS) + "/ExitMenu", "visible", true)) << game.log();
    // B backs out: first from the page to its tab, then out of the menu.
    pad_tap(game, "dpdown");
    pad_tap(game, "b");
    EXPECT_TRUE(game.wait_for(SINGLETON, "pause_menu", true)) << game.log();
    pad_tap(game, "b");
    EXPECT_TRUE(game.wait_for(SINGLETON, "pause_menu", false)) << game.log();

    // Options by pad: the menu opens on the Exit tab, still down; left to Options, A, then
    // back to Map and down to Camera Fix, ticked with A.
    pad_tap(game, "start");
    ASSERT_TRUE(game.wait_for(SINGLETON, "pause_menu", true)) << game.log();
    pad_tap(game, "dpleft");
    pad_tap(game, "a");
    ASSERT_TRUE(game.wait_for(std::string(TABS) + "/OptionsMenu", "visible", true)) << game.log();
    pad_tap(game, "dpleft");
    pad_tap(game, "dpleft");
    pad_tap(game, "dpdown");
    pad_tap(game, "a");
    EXPECT_TRUE(game.wait_for(SINGLETON, "disable_limits", true)) << game.log();
}

TEST(MenusWindow, APadPluggedInWhilePlayingPlaysAndLetsGoWhenPulledOut) {
    GameWindow game({.scene = ROOM});
    ASSERT_TRUE(game.ok()) << game.log();
    ASSERT_TRUE(game.wait_for(PLAYER, "hp", 8)) << game.log();
    ASSERT_TRUE(game.ask("pad plug").is_boolean()) << game.log();
    const Json start = game.get(PLAYER, "position");
    game.ask("pad press dpright");
    EXPECT_TRUE(game.wait_until([&] {
        const Json now = game.get(PLAYER, "position");
        return now.is_array() && start.is_array() && now[0].get<double>() > start[0].get<double>() + 20;
    })) << "the new pad walks the player\n"
        << game.log();
    // Pulled out while held: the walk stops instead of running on.
    game.ask("pad unplug");
    EXPECT_TRUE(game.wait_until([&] {
        const Json v = game.get(PLAYER, "vel");
        return v.is_array() && std::abs(v[0].get<double>()) < 0.01;
    })) << game.log();
}

// Moves the focus down (at most `steps` presses) until it is on a control named `name`.
bool focus_down_to(GameWindow& game, const std::string& name, int steps = 12) {
    for (int i = 0; i < steps; ++i) {
        const std::string focus = game.focus();
        if (focus.size() >= name.size() && focus.compare(focus.size() - name.size(), name.size(), name) == 0)
            return true;
        key_tap(game, "Down");
    }
    return false;
}

TEST(MenusWindow, TheLanguageListOpensFromThePauseMenuAndWorksByKeys) {
    GameWindow game({.scene = ROOM});
    ASSERT_TRUE(game.ok()) << game.log();
    ASSERT_TRUE(game.wait_for(PLAYER, "hp", 8)) << game.log();
    key_tap(game, "Escape");
    ASSERT_TRUE(game.wait_for(SINGLETON, "pause_menu", true)) << game.log();
    key_tap(game, "Right");
    key_tap(game, "Right");
    key_tap(game, "Return");
    ASSERT_TRUE(game.wait_for(std::string(TABS) + "/OptionsMenu", "visible", true)) << game.log();
    key_tap(game, "Left");
    key_tap(game, "Left");
    ASSERT_TRUE(focus_down_to(game, "/LocaleSelect")) << game.focus() << "\n" << game.log();
    const std::string select = game.focus();
    const std::optional<WindowRect> box = game.rect(select);
    ASSERT_TRUE(box) << game.log();

    // Enter opens the list right under the button, inside the window, with the keys in it.
    key_tap(game, "Return");
    const std::optional<WindowRect> list = game.wait_for_rect(select + "/Popup/List");
    ASSERT_TRUE(list) << game.log();
    EXPECT_EQ(list->x, box->x);
    EXPECT_EQ(list->y, box->y + box->h);
    EXPECT_LE(list->y + list->h, 720);
    EXPECT_EQ(game.focus(), select + "/Popup/List");

    // Escape closes the list alone: the menu stays open, the focus back on the button.
    key_tap(game, "Escape");
    EXPECT_TRUE(game.wait_until([&] { return !game.rect(select + "/Popup"); })) << game.log();
    EXPECT_EQ(game.get(SINGLETON, "pause_menu"), true) << game.log();
    EXPECT_EQ(game.focus(), select);

    // Enter, two rows down, Enter: Français.
    key_tap(game, "Return");
    ASSERT_TRUE(game.wait_for_rect(select + "/Popup/List")) << game.log();
    key_tap(game, "Down");
    key_tap(game, "Down");
    key_tap(game, "Return");
    EXPECT_TRUE(game.wait_for("root/Singleton/Settings", "language", "fr")) << game.log();
    EXPECT_FALSE(game.rect(select + "/Popup"));
}

TEST(MenusWindow, TheTitlesLanguageListWorksByKeysAndEscapeLeavesTheSettingsOpen) {
    GameWindow game({.scene = "scenes/menus/title/title"});
    ASSERT_TRUE(game.ok()) << game.log();
    const std::string menu = "root/Title/Menu";
    ASSERT_TRUE(game.wait_until([&] {
        key_tap(game, "z");
        return game.get(menu, "visible") == true;
    })) << game.log();
    // Right brings Settings to the centre; accept opens the page.
    key_tap(game, "Right");
    ASSERT_TRUE(game.wait_until([&] {
        if (game.get(menu, "show_options") == true) return true;
        key_tap(game, "Return");
        return false;
    })) << game.log();
    ASSERT_TRUE(focus_down_to(game, "/LocaleSelect")) << game.focus() << "\n" << game.log();
    const std::string select = game.focus();
    const std::optional<WindowRect> box = game.rect(select);
    ASSERT_TRUE(box) << game.log();
    key_tap(game, "Return");
    const std::optional<WindowRect> list = game.wait_for_rect(select + "/Popup/List");
    ASSERT_TRUE(list) << game.log();
    EXPECT_EQ(list->y, box->y + box->h);
    EXPECT_EQ(list->w, box->w);
    EXPECT_LE(list->y + list->h, 720);

    key_tap(game, "Escape");
    EXPECT_TRUE(game.wait_until([&] { return !game.rect(select + "/Popup"); })) << game.log();
    EXPECT_EQ(game.get(menu, "show_options"), true) << "Escape closed the list and the page\n" << game.log();
    // The next Escape leaves the page.
    key_tap(game, "Escape");
    EXPECT_TRUE(game.wait_for(menu, "show_options", false)) << game.log();
}

TEST(MenusWindow, TheLanguageChosenIsThereAfterARestart) {
    std::string settings;
    {
        GameWindow game({.scene = ROOM});
        ASSERT_TRUE(game.ok()) << game.log();
        ASSERT_TRUE(game.wait_for(PLAYER, "hp", 8)) << game.log();
        key_tap(game, "Escape");
        ASSERT_TRUE(game.wait_for(SINGLETON, "pause_menu", true)) << game.log();
        key_tap(game, "Right");
        key_tap(game, "Right");
        key_tap(game, "Return");
        const std::vector<std::string> select = game.find("LocaleSelect");
        ASSERT_FALSE(select.empty()) << game.log();
        std::optional<WindowRect> box = game.wait_for_rect(select.front());
        ASSERT_TRUE(box) << game.log();
        // The list opens on a click; Down and Enter pick the next language, Español.
        game.click(*box);
        game.settle();
        key_tap(game, "Down");
        key_tap(game, "Return");
        ASSERT_TRUE(game.wait_for("root/Singleton/Settings", "language", "es")) << game.log();
        // Written once the choice has settled, half a second later.
        ASSERT_TRUE(game.wait_until([&] {
            settings = read_text(game.user_dir() + "/pello/settings.json");
            return settings.find("\"es\"") != std::string::npos;
        })) << game.log();
    }
    GameWindow again({.scene = ROOM, .user_files = {{"settings.json", settings}}});
    ASSERT_TRUE(again.ok()) << again.log();
    EXPECT_TRUE(again.wait_for("root/Singleton/Settings", "language", "es")) << again.log();
}

}  // namespace
}  // namespace pello::window_test
