// A script trigger in the level designer through the real window: placed from the item
// list, given a saved script by typing its name, test-played; the level saved, opened again
// in a new start of the game and test-played once more.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game_window.h"

namespace pello::window_test {
namespace {

constexpr const char* DESIGNER = "scenes/menus/level_designer/level_designer";
constexpr const char* UI = "root/Main/UILayer/LDUI";
constexpr const char* ITEMS = "root/Main/Level/Items";
constexpr const char* DIALOG_BOX = "root/Main/Player/Camera/HUD/HUDControl/DialogBox";
constexpr int SCRIPT_TRIGGER = 37;
constexpr int IDLE = 0, PLACING = 1;

// What the script editor saves for Start, "Say" and "Spawn item" hung one below the other.
constexpr const char* COIN_GRAPH = R"({
	"format": "pello-script-graph",
	"version": 1,
	"pieces": [
		{"type": "start", "position": [40, 30], "fields": [], "below": 1},
		{"type": "say", "position": [40, 47], "fields": ["Look, a coin!"], "below": 2},
		{"type": "spawn", "position": [40, 64], "fields": ["CoinYellow", "0", "0"]}
	],
	"quillet": "string-literal auto_variable#1 Look, a coin!\nhc-call level say.S auto_variable#1\nstring-literal auto_variable#2 CoinYellow\nhc-call level spawn.S auto_variable#2 0 0\n"
})";

std::string text_of(GameWindow& game, const std::string& node) {
    Json text = game.get(node, "text");
    return text.is_string() ? text.get<std::string>() : std::string();
}

// A click as a hand makes it: press and release in frames of their own.
void hand_click(GameWindow& game, double x, double y, int button = 1) {
    game.move(x, y);
    game.settle(2);
    game.button_down(button);
    game.settle(2);
    game.button_up(button);
    game.settle(2);
}

// Test play with the player where the pointer is ("T"), standing in the trigger: the line
// shows and the coin appears; Tab goes back to the designer.
void expect_the_script_runs(GameWindow& game, const WindowRect& at) {
    game.move(at.x, at.y);
    game.settle(2);
    game.key("t");
    ASSERT_TRUE(game.wait_for("root/Main", "in_level", true)) << game.log();
    EXPECT_TRUE(game.wait_for(DIALOG_BOX, "active", true)) << "the line shows\n" << game.log();
    EXPECT_TRUE(game.wait_until([&] {
        for (const std::string& item : game.children("root/Main/Items"))
            if (item.substr(item.rfind('/') + 1).starts_with("Coin")) return true;
        return false;
    })) << "the coin appears\n"
        << game.log();
    game.key("Tab");
    ASSERT_TRUE(game.wait_for("root/Main", "in_level", false)) << game.log();
}

TEST(ScriptTriggerWindow, ATriggerGivenASavedScriptRunsInTestPlayBeforeAndAfterSaving) {
    std::string level;
    WindowRect spot;
    {
        GameWindow game({.scene = DESIGNER, .user_files = {{"scripts/coin.json", COIN_GRAPH}}});
        ASSERT_TRUE(game.ok()) << game.log();
        const std::string pane = std::string(UI) + "/ItemPane";
        std::optional<WindowRect> area = game.wait_for_rect(pane);
        ASSERT_TRUE(area) << game.log();
        const std::vector<std::string> buttons = game.children(pane + "/Grid");
        ASSERT_GT(buttons.size(), size_t(SCRIPT_TRIGGER)) << game.log();
        const std::string button = buttons[SCRIPT_TRIGGER];
        game.key("End");
        std::optional<WindowRect> b;
        ASSERT_TRUE(game.wait_until([&] {
            b = game.rect(button);
            return b && b->y >= area->y && b->y + b->h <= area->y + area->h;
        })) << game.log();

        hand_click(game, b->center_x(), b->center_y());
        ASSERT_TRUE(game.wait_for("root/Main", "editor_state", PLACING)) << game.log();
        spot = WindowRect{area->x + area->w + 300, area->center_y(), 0, 0};
        hand_click(game, spot.x, spot.y);
        ASSERT_TRUE(game.wait_for("root/Main", "editor_state", IDLE)) << game.log();
        const std::vector<std::string> items = game.children(ITEMS);
        ASSERT_EQ(items.size(), 1u) << game.log();
        const std::string trigger = items.front();
        std::optional<WindowRect> placed = game.rect(trigger);
        ASSERT_TRUE(placed) << game.log();
        spot = *placed;

        // Selected with a rectangle around it, its property menu opened with the right button.
        game.drag(spot.x - 60, spot.y - 60, spot.x + 60, spot.y + 60);
        game.settle(3);
        hand_click(game, spot.x, spot.y, 3);
        const std::string menu = "root/Main/UILayer/PropertyMenu";
        ASSERT_TRUE(game.wait_for(menu, "visible", true)) << game.log();
        std::string field;
        for (const std::string& row : game.find("Input"))
            if (row.find("PropertyMenu") != std::string::npos &&
                text_of(game, row.substr(0, row.rfind('/')) + "/Label") == "Script")
                field = row;
        ASSERT_FALSE(field.empty()) << game.log();
        std::optional<WindowRect> edit = game.rect(field);
        ASSERT_TRUE(edit) << game.log();
        game.click(*edit);
        game.type("coin\n");
        ASSERT_TRUE(game.wait_until([&] {
            Json properties = game.get(trigger, "properties");
            return properties.is_object() && properties.contains("Script") && properties["Script"].is_string() &&
                   properties["Script"].get<std::string>().find("\"pello-script-graph\"") != std::string::npos;
        })) << "the saved script itself is attached\n"
            << game.log();
        std::optional<WindowRect> close;
        for (const std::string& c : game.find("Close"))
            if (c.find("PropertyMenu") != std::string::npos) close = game.rect(c);
        ASSERT_TRUE(close) << game.log();
        hand_click(game, close->center_x(), close->center_y());
        ASSERT_TRUE(game.wait_for(menu, "visible", false)) << game.log();

        expect_the_script_runs(game, spot);

        game.key("ctrl+s");
        const std::string dialog = "root/Main/UILayer/SaveDialog";
        ASSERT_TRUE(game.wait_for(dialog, "visible", true)) << game.log();
        game.type("scripted\n");
        ASSERT_TRUE(game.wait_for(dialog, "visible", false)) << text_of(game, dialog + "/Box/Message") << game.log();
        const std::filesystem::path file = std::filesystem::path(game.user_dir()) / "pello" / "levels" / "scripted.lvl";
        ASSERT_TRUE(game.wait_until([&] { return std::filesystem::exists(file); })) << game.log();
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        level = bytes.str();
    }

    // A new start of the game with only the level file: the script travels inside it.
    GameWindow game({.scene = DESIGNER, .user_files = {{"levels/scripted.lvl", level}}});
    ASSERT_TRUE(game.ok()) << game.log();
    ASSERT_TRUE(game.wait_for_rect(std::string(UI) + "/ItemPane")) << game.log();
    game.key("ctrl+o");
    const std::string dialog = "root/Main/UILayer/OpenDialog";
    ASSERT_TRUE(game.wait_for(dialog, "visible", true)) << game.log();
    game.type("scripted.lvl\n");
    ASSERT_TRUE(game.wait_until([&] { return game.children(ITEMS).size() == 1; })) << game.log();
    std::optional<WindowRect> placed = game.rect(game.children(ITEMS).front());
    ASSERT_TRUE(placed) << game.log();
    expect_the_script_runs(game, *placed);
}

}  // namespace
}  // namespace pello::window_test
