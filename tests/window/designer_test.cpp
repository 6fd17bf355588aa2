// The level designer through the real window: its buttons, its item list and test play.

#include <gtest/gtest.h>

#include "game_window.h"

namespace pello::window_test {
namespace {

constexpr const char* DESIGNER = "scenes/menus/level_designer/level_designer";
constexpr const char* UI = "root/Main/UILayer/LDUI";
constexpr const char* SINGLETON = "root/Singleton";

class DesignerWindow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.ok()) << game.log(); }

    // Presses the top bar's Start and waits for the player of the test play.
    bool start_test_play() {
        std::optional<WindowRect> start = game.wait_for_rect(std::string(UI) + "/TopBar/Start");
        if (!start) return false;
        game.click(*start);
        return game.wait_for_rect("root/Main/Player").has_value() && game.wait_for("root/Main", "in_level", true);
    }

    GameWindow game{{.scene = DESIGNER}};
};

TEST_F(DesignerWindow, EveryTestPlayStartsFresh) {
    ASSERT_TRUE(start_test_play()) << game.log();
    game.key("F3");
    ASSERT_TRUE(game.wait_for("root/Singleton/Console", "visible", true)) << game.log();
    game.type("dmg 3\n");
    ASSERT_TRUE(game.wait_for("root/Main/Player", "hp", 5)) << game.log();
    game.key("F3");
    ASSERT_TRUE(game.wait_until([&] {
        Json meter = game.get(SINGLETON, "meter_progress");
        return meter.is_number() && meter.get<double>() > 0.5;
    })) << game.log();

    game.key("Tab");
    ASSERT_TRUE(game.wait_for("root/Main", "in_level", false)) << game.log();
    ASSERT_TRUE(start_test_play()) << game.log();
    EXPECT_EQ(game.get("root/Main/Player", "hp"), 8) << game.log();
    EXPECT_EQ(game.get(SINGLETON, "meter_progress"), 0.0) << game.log();
    EXPECT_EQ(game.get(SINGLETON, "coin_total"), 0) << game.log();
}

}  // namespace
}  // namespace pello::window_test
