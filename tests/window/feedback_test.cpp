// The feedback form through the real window: opened, filled and sent with the keyboard
// alone to a server on this machine (its address set in the player's services file), and
// walked with a virtual pad alone without a dead end.

#include <gtest/gtest.h>

#include "game_window.h"
#include "tests/console/local_http_server.h"

namespace pello::window_test {
namespace {

constexpr const char* ROOM = "scenes/levels/tutorial_1/tutorial_1_1";
constexpr const char* PLAYER = "root/Main/Player";
constexpr const char* FORM = "root/Singleton/Feedback";
constexpr const char* LIST = "root/Singleton/Feedback/FeedbackContainer/List";

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Presses `key` (at most `steps` times) until the focus is on a control whose path ends with
// `name`; the focus paths met on the way are added to `seen`.
bool move_focus_to(GameWindow& game, const std::string& key, const std::string& name, std::vector<std::string>* seen,
                   int steps = 30) {
    for (int i = 0; i < steps; ++i) {
        const std::string focus = game.focus();
        if (seen) seen->push_back(focus);
        if (ends_with(focus, name)) return true;
        game.key(key);
        game.settle();
    }
    return false;
}

void pad_tap(GameWindow& game, const std::string& button) {
    game.ask("pad press " + button);
    game.settle();
    game.ask("pad release " + button);
    game.settle();
}

bool pad_focus_to(GameWindow& game, const std::string& button, const std::string& name, int steps = 12) {
    for (int i = 0; i < steps; ++i) {
        if (ends_with(game.focus(), name)) return true;
        pad_tap(game, button);
    }
    return ends_with(game.focus(), name);
}

TEST(FeedbackWindow, WrittenAndSentWithTheKeyboardAlone) {
    testing::LocalHttpServer server(200, 2, std::chrono::seconds(120));
    GameWindow game(
        {.scene = ROOM, .user_files = {{"services.json", "{\"feedback_url\": \"" + server.url("/feedback") + "\"}"}}});
    ASSERT_TRUE(game.ok()) << game.log();
    ASSERT_TRUE(game.wait_for(PLAYER, "hp", 8)) << game.log();

    game.key("F2");
    ASSERT_TRUE(game.wait_for(FORM, "visible", true)) << game.log();
    EXPECT_TRUE(game.wait_for(std::string(FORM) + "/Dim", "visible", true)) << "the game behind is dimmed";
    EXPECT_TRUE(game.wait_until([&] { return ends_with(game.focus(), "/Description"); })) << game.focus();

    // Submit with nothing written: the note by the field says what is missing, and the
    // focus goes back to the description.
    std::vector<std::string> order;
    ASSERT_TRUE(move_focus_to(game, "Tab", "/Submit", &order)) << game.log();
    ASSERT_GE(order.size(), 3u);
    EXPECT_TRUE(ends_with(order[1], "/Contact")) << order[1];
    game.key("Return");
    EXPECT_TRUE(game.wait_for(std::string(LIST) + "/DescriptionMissing", "visible", true)) << game.log();
    EXPECT_TRUE(game.wait_until([&] { return ends_with(game.focus(), "/Description"); })) << game.focus();
    EXPECT_EQ(game.get(FORM, "visible"), true);

    game.type("The door will not open\nafter the sign");
    EXPECT_TRUE(game.wait_for(std::string(LIST) + "/DescriptionMissing", "visible", false)) << game.log();
    // Tab leaves the description as it is, Shift+Tab comes back from the buttons.
    ASSERT_TRUE(move_focus_to(game, "Tab", "/Cancel", nullptr)) << game.log();
    ASSERT_TRUE(move_focus_to(game, "shift+Tab", "/Submit", nullptr)) << game.log();
    game.key("Return");

    ASSERT_TRUE(game.wait_until([&] { return server.received().size() == 1; }, std::chrono::seconds(60)))
        << game.get(std::string(LIST) + "/Status", "text") << "\n"
        << game.log();
    const std::string body = server.received()[0].body;
    EXPECT_NE(body.find("**Description:**\n> The door will not open\n> after the sign\n"), std::string::npos) << body;
    EXPECT_NE(body.find("filename=\"screenshot.png\""), std::string::npos);
    EXPECT_NE(body.find("filename=\"replay.pelloreplay\""), std::string::npos);
    EXPECT_NE(body.find("filename=\"log.txt\""), std::string::npos);
    EXPECT_EQ(body.find(server.url("/feedback")), std::string::npos) << "the address never travels";
    EXPECT_TRUE(game.wait_for(FORM, "visible", false)) << game.log();
}

TEST(FeedbackWindow, WalkedWithAPadAloneWithoutADeadEnd) {
    GameWindow game({.scene = ROOM});
    ASSERT_TRUE(game.ok()) << game.log();
    ASSERT_TRUE(game.wait_for(PLAYER, "hp", 8)) << game.log();
    ASSERT_TRUE(game.ask("pad plug").is_boolean()) << game.log();

    pad_tap(game, "guide");
    ASSERT_TRUE(game.wait_for(FORM, "visible", true)) << game.log();
    // Down through the fields: the description, the contact, the first mood, the first
    // category, ticked with A.
    std::vector<std::string> path;
    for (int i = 0; i < 6 && !ends_with(game.focus(), "/Checkboxes/Bug/Tickbox"); ++i) {
        path.push_back(game.focus());
        pad_tap(game, "dpdown");
    }
    ASSERT_TRUE(ends_with(game.focus(), "/Checkboxes/Bug/Tickbox")) << ::testing::PrintToString(path);
    ASSERT_EQ(path.size(), 3u) << ::testing::PrintToString(path);
    EXPECT_TRUE(ends_with(path[1], "/Contact") && ends_with(path[2], "/Traffic/Negative"))
        << ::testing::PrintToString(path);
    pad_tap(game, "a");
    EXPECT_TRUE(game.wait_for(std::string(LIST) + "/Checkboxes/Bug/Tickbox", "ticked", true)) << game.log();
    // On to Submit: with no description the form stays and says so.
    ASSERT_TRUE(pad_focus_to(game, "dpdown", "/Submit")) << game.focus();
    pad_tap(game, "a");
    EXPECT_TRUE(game.wait_for(std::string(LIST) + "/DescriptionMissing", "visible", true)) << game.log();
    // B closes the form and the room plays on.
    pad_tap(game, "b");
    EXPECT_TRUE(game.wait_for(FORM, "visible", false)) << game.log();
    EXPECT_TRUE(game.wait_for("root/Singleton", "meta_paused", false)) << game.log();
}

}  // namespace
}  // namespace pello::window_test
