// The level designer by keyboard alone, in the real window: from the console's "ld" to a
// level built, saved by name, test-played and found again; the questions and dialogs it
// puts up on the way.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game_window.h"

namespace pello::window_test {
namespace {

constexpr const char* DESIGNER = "scenes/menus/level_designer/level_designer";
constexpr const char* MAIN = "root/Main";
constexpr const char* ITEMS = "root/Main/Level/Items";
constexpr const char* CURSOR = "root/Main/Cursor";
constexpr const char* STATUS = "root/Main/UILayer/LDUI/Status";
constexpr const char* SAVE_DIALOG = "root/Main/UILayer/SaveDialog";
constexpr int IDLE = 0, PLACING = 1;

// Where each item of the level stands, in order.
std::vector<Json> positions(GameWindow& game) {
    std::vector<Json> out;
    for (const std::string& item : game.children(ITEMS)) out.push_back(game.get(item, "position"));
    return out;
}

// The cursor's point once it is awake.
Json cursor_point(GameWindow& game) {
    if (!game.wait_for(CURSOR, "awake", true)) return nullptr;
    return game.get(CURSOR, "point");
}

// Moves the keyboard cursor by arrow presses and puts the item down with `put` ("Return",
// "shift+Return"); the point it was put down at.
Json place_here(GameWindow& game, const std::vector<std::string>& moves, const std::string& put = "Return") {
    for (const std::string& m : moves) game.key(m);
    game.settle();
    Json at = game.get(CURSOR, "point");
    game.key(put);
    return at;
}

bool status_starts(GameWindow& game, const std::string& text) {
    return game.wait_until([&] {
        Json now = game.get(STATUS, "text");
        return now.is_string() && now.get<std::string>().starts_with(text);
    });
}

bool has_item_at(GameWindow& game, const Json& at) {
    for (const Json& p : positions(game))
        if (p == at) return true;
    return false;
}

TEST(DesignerByKeys, ConsoleToSavedLevelTestPlayedAndFoundAgain) {
    GameWindow game;
    ASSERT_TRUE(game.ok()) << game.log();
    game.key("F3");
    ASSERT_TRUE(game.wait_for("root/Singleton/Console", "visible", true)) << game.log();
    game.type("ld\n");
    ASSERT_TRUE(game.wait_until([&] { return game.ask("scene") == DESIGNER; })) << game.log();
    ASSERT_TRUE(game.wait_for_rect("root/Main/UILayer/LDUI/ItemPane/Grid/Item0")) << game.log();
    if (game.get("root/Singleton/Console", "visible") == true) game.key("F3");
    ASSERT_TRUE(game.wait_for("root/Singleton/Console", "visible", false)) << game.log();

    // Tab gives the keys to the item list: its first item is the player start.
    game.key("Tab");
    ASSERT_TRUE(game.wait_until([&] { return game.focus().ends_with("/Grid/Item0"); })) << game.focus() << game.log();
    game.key("Return");
    ASSERT_TRUE(game.wait_for(MAIN, "editor_state", PLACING)) << game.log();
    Json start = cursor_point(game);
    ASSERT_FALSE(start.is_null()) << game.log();
    Json player_at = place_here(game, {"Right", "Right", "Up"});
    ASSERT_TRUE(game.wait_for(MAIN, "editor_state", IDLE)) << game.log();
    EXPECT_NE(player_at, start) << "the arrows move the cursor";

    // Down in the list is the next row: the yellow coin, put down twice (Shift+Enter keeps placing).
    game.key("Tab");
    game.key("Down");
    ASSERT_TRUE(game.wait_until([&] { return game.focus().ends_with("/Grid/Item2"); })) << game.focus() << game.log();
    game.key("Return");
    ASSERT_TRUE(game.wait_for(MAIN, "editor_state", PLACING)) << game.log();
    Json coin_a = place_here(game, {"shift+Right"}, "shift+Return");
    Json coin_b = place_here(game, {"shift+Right"});
    ASSERT_TRUE(game.wait_for(MAIN, "editor_state", IDLE)) << game.log();

    // Ctrl+F searches the list; Enter takes the first item found.
    game.key("ctrl+f");
    game.type("shine\n");
    ASSERT_TRUE(game.wait_for(MAIN, "editor_state", PLACING)) << game.log();
    Json shine_at = place_here(game, {"shift+Up", "shift+Up"});
    ASSERT_TRUE(game.wait_for(MAIN, "editor_state", IDLE)) << game.log();

    ASSERT_TRUE(game.wait_until([&] { return game.children(ITEMS).size() == 4; })) << game.log();
    const std::vector<Json> built = positions(game);
    for (const Json& at : {player_at, coin_a, coin_b, shine_at}) EXPECT_TRUE(has_item_at(game, at)) << at.dump();

    // Ctrl+S on a level without a file asks for its name; Enter saves it.
    game.key("ctrl+s");
    ASSERT_TRUE(game.wait_for(SAVE_DIALOG, "visible", true)) << game.log();
    game.type("by_keys\n");
    EXPECT_TRUE(status_starts(game, "Saved by_keys.lvl")) << game.get(STATUS, "text") << game.log();
    EXPECT_TRUE(std::filesystem::exists(game.user_dir() + "/pello/levels/by_keys.lvl"));

    // Save as offers the level's name; writing over it asks first, naming the button that does.
    game.key("ctrl+shift+s");
    ASSERT_TRUE(game.wait_for(SAVE_DIALOG, "visible", true)) << game.log();
    ASSERT_TRUE(game.wait_for(SAVE_DIALOG + std::string("/Box/FileName"), "text", "by_keys.lvl")) << game.log();
    game.key("Return");
    std::string ok;
    for (const std::string& path : game.find("OK"))
        if (path.find("/SaveDialog/") != std::string::npos) ok = path;
    ASSERT_TRUE(game.wait_for(ok, "text", "Replace")) << ok << game.log();
    Json message = game.get(SAVE_DIALOG + std::string("/Box/Message"), "text");
    EXPECT_NE(message.dump().find("Press Replace"), std::string::npos) << message.dump();
    game.key("Return");
    EXPECT_TRUE(game.wait_for(SAVE_DIALOG, "visible", false)) << game.log();

    // F5 plays the level from its player start; Tab comes back to it as it was.
    game.key("F5");
    ASSERT_TRUE(game.wait_for(MAIN, "in_level", true)) << game.log();
    ASSERT_TRUE(game.wait_until([&] { return game.get("root/Main/Player", "position").is_array(); })) << game.log();
    Json played = game.get("root/Main/Player", "position");
    EXPECT_NEAR(played[0].get<double>(), player_at[0].get<double>(), 16) << played.dump() << player_at.dump();
    game.key("Tab");
    ASSERT_TRUE(game.wait_for(MAIN, "in_level", false)) << game.log();
    ASSERT_TRUE(game.wait_until([&] { return game.children(ITEMS).size() == 4; })) << game.log();
    EXPECT_EQ(positions(game), built);
    // Still that file: Ctrl+S writes it without asking.
    game.key("ctrl+s");
    EXPECT_TRUE(status_starts(game, "Saved by_keys.lvl")) << game.get(STATUS, "text") << game.log();
    EXPECT_EQ(game.get(SAVE_DIALOG, "visible"), false);
}

class DesignerQuestions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ok()) << game.log();
        ASSERT_TRUE(game.wait_for_rect("root/Main/UILayer/LDUI/ItemPane/Grid/Item0")) << game.log();
        // An unsaved change: the first item, put down where the cursor wakes.
        game.key("Tab");
        game.key("Return");
        ASSERT_TRUE(game.wait_for(MAIN, "editor_state", PLACING)) << game.log();
        ASSERT_FALSE(cursor_point(game).is_null()) << game.log();
        game.key("Return");
        ASSERT_TRUE(game.wait_until([&] { return game.children(ITEMS).size() == 1; })) << game.log();
    }
    GameWindow game{{.scene = DESIGNER}};
};

TEST_F(DesignerQuestions, OpeningOverUnsavedChangesAsksAndTheDialogIsModal) {
    const std::string prompt = "root/Main/UILayer/OpenPrompt";
    game.key("ctrl+o");
    ASSERT_TRUE(game.wait_for_rect(prompt)) << game.log();
    EXPECT_NE(game.get(prompt, "question").dump().find("unsaved changes"), std::string::npos);
    EXPECT_TRUE(game.focus().ends_with("OpenPrompt/Box/Buttons/Go")) << game.focus();
    // Escape keeps things as they are.
    game.key("Escape");
    ASSERT_TRUE(game.wait_until([&] { return !game.rect(prompt); })) << game.log();
    EXPECT_EQ(game.get("root/Main/UILayer/OpenDialog", "visible"), false);

    game.key("ctrl+o");
    ASSERT_TRUE(game.wait_for_rect(prompt)) << game.log();
    game.key("Return");
    ASSERT_TRUE(game.wait_for("root/Main/UILayer/OpenDialog", "visible", true)) << game.log();
    // Start lies outside the dialog: a click there does nothing while it is up.
    std::optional<WindowRect> start = game.rect("root/Main/UILayer/LDUI/TopBar/Start");
    ASSERT_TRUE(start) << game.log();
    game.click(*start);
    game.settle(10);
    EXPECT_EQ(game.get(MAIN, "in_level"), false);
    EXPECT_EQ(game.get("root/Main/UILayer/OpenDialog", "visible"), true);
    EXPECT_EQ(game.children(ITEMS).size(), 1u);
    game.key("Escape");
    EXPECT_TRUE(game.wait_for("root/Main/UILayer/OpenDialog", "visible", false)) << game.log();
}

TEST_F(DesignerQuestions, LeavingOverUnsavedChangesAsksFirst) {
    const std::string prompt = "root/Main/UILayer/LeavePrompt";
    game.key("ctrl+q");
    ASSERT_TRUE(game.wait_for_rect(prompt)) << game.log();
    EXPECT_EQ(game.get(prompt + "/Box/Buttons/Go", "text"), "Leave without saving");
    game.key("Escape");
    ASSERT_TRUE(game.wait_until([&] { return !game.rect(prompt); })) << game.log();
    EXPECT_EQ(game.ask("scene"), DESIGNER);
    game.key("ctrl+q");
    ASSERT_TRUE(game.wait_for_rect(prompt)) << game.log();
    game.key("Return");
    EXPECT_TRUE(game.wait_until([&] { return game.ask("scene") == "scenes/menus/title/title"; })) << game.log();
}

}  // namespace
}  // namespace pello::window_test
