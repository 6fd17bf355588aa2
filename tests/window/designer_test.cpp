// The level designer through the real window: its buttons, its item list and test play.

#include <gtest/gtest.h>

#include <functional>

#include "game_window.h"

namespace pello::window_test {
namespace {

// Each test drives its own running game by pointer and keys, then reads node properties by path to
// see what the input did. The shared fixture starts the game on the designer scene and offers one
// helper that enters test play. Input takes effect some frames later, so steps are paired with
// waits on a rect, a property or a condition, and a plain read comes only after such a wait. Steps
// that later ones rest on use ASSERT and end the test, while EXPECT lets it run on.
constexpr const char* DESIGNER = "scenes/menus/level_designer/level_designer";
constexpr const char* UI = "root/Main/UILayer/LDUI";
constexpr const char* SINGLETON = "root/Singleton";

class DesignerWindow : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test sends input to a game
    // that did not start.
    void SetUp() override { ASSERT_TRUE(game.ok()) << game.log(); }

    // Presses the top bar's Start and waits for the player of the test play.
    bool start_test_play() {
        std::optional<WindowRect> start = game.wait_for_rect(std::string(UI) + "/TopBar/Start");
        if (!start) return false;
        game.click(*start);
        // True needs both the player on screen and the level flag set, so callers may read the
        // player's properties straight after it.
        return game.wait_for_rect("root/Main/Player").has_value() && game.wait_for("root/Main", "in_level", true);
    }

    // GoogleTest builds a new fixture for each test, so level items, scroll position and console
    // state never carry over from one test to the next.
    GameWindow game{{.scene = DESIGNER}};
};

TEST_F(DesignerWindow, EveryTestPlayStartsFresh) {
    ASSERT_TRUE(start_test_play()) << game.log();
    game.key("F3");
    ASSERT_TRUE(game.wait_for("root/Singleton/Console", "visible", true)) << game.log();
    game.type("dmg 3\n");
    ASSERT_TRUE(game.wait_for("root/Main/Player", "hp", 5)) << game.log();
    game.key("F3");
    // The meter has to be well above zero before leaving, or the later check for 0.0 would pass
    // without any reset. The type check comes first so that only a number is converted.
    ASSERT_TRUE(game.wait_until([&] {
        Json meter = game.get(SINGLETON, "meter_progress");
        return meter.is_number() && meter.get<double>() > 0.5;
    })) << game.log();

    game.key("Tab");
    ASSERT_TRUE(game.wait_for("root/Main", "in_level", false)) << game.log();
    ASSERT_TRUE(start_test_play()) << game.log();
    // The first play went from 8 to 5 through "dmg 3", so 8 here shows that the damage was not
    // carried over.
    EXPECT_EQ(game.get("root/Main/Player", "hp"), 8) << game.log();
    EXPECT_EQ(game.get(SINGLETON, "meter_progress"), 0.0) << game.log();
    EXPECT_EQ(game.get(SINGLETON, "coin_total"), 0) << game.log();
}

TEST_F(DesignerWindow, LastCatalogueItemIsReachedByWheelBarAndKeysAndPlaced) {
    const std::string pane = std::string(UI) + "/ItemPane";
    std::optional<WindowRect> area = game.wait_for_rect(pane);
    std::optional<WindowRect> bar = game.wait_for_rect(pane + "/ScrollBar");
    ASSERT_TRUE(area && bar) << game.log();
    std::vector<std::string> buttons = game.children(pane + "/Grid");
    ASSERT_FALSE(buttons.empty()) << game.log();
    const std::string last = buttons.back();
    // In sight means the whole height of the item lies within the pane, edges included. The rect
    // is asked for anew at each call because scrolling moves it.
    auto last_in_sight = [&] {
        std::optional<WindowRect> r = game.rect(last);
        return r && r->y >= area->y && r->y + r->h <= area->y + area->h;
    };
    struct Way {
        const char* name;
        std::function<void()> scroll;
    };
    const Way ways[] = {
        {"wheel", [&] {
             game.move(area->center_x(), area->center_y());
             // The condition itself turns the wheel, so each poll scrolls a little further until
             // the item shows or the wait runs out.
             game.wait_until([&] {
                 game.wheel(3);
                 return last_in_sight();
             });
         }},
        {"scroll bar", [&] { game.drag(bar->center_x(), bar->y + 2, bar->center_x(), bar->y + bar->h + 40); }},
        {"End key", [&] { game.key("End"); }},
    };
    for (const Way& way : ways) {
        // Going back to the top, and waiting until the last item is out of sight, keeps one way
        // from passing on the scrolling of the way before.
        game.key("Home");
        ASSERT_TRUE(game.wait_until([&] { return !last_in_sight(); })) << way.name << "\n" << game.log();
        way.scroll();
        EXPECT_TRUE(game.wait_until(last_in_sight)) << way.name << "\n" << game.log();
    }

    const size_t before = game.children("root/Main/Level/Items").size();
    game.click(*game.rect(last));
    game.click(area->x + area->w + 200, area->center_y());
    // The count is compared first, so back() is never called on an empty list. The ghost flag then
    // tells an item that was put down from one still following the pointer.
    EXPECT_TRUE(game.wait_until([&] {
        std::vector<std::string> items = game.children("root/Main/Level/Items");
        return items.size() == before + 1 && game.get(items.back(), "ghost") == false;
    })) << game.log();
}

// A click as a hand makes it: the pointer travels to the place, and press and release come
// in frames of their own.
void hand_click(GameWindow& game, const WindowRect& r) {
    game.move(r.center_x() - 30, r.center_y() - 20);
    game.settle(2);
    game.move(r.center_x(), r.center_y());
    game.settle(2);
    game.button_down();
    game.settle(2);
    game.button_up();
    game.settle(2);
}

TEST_F(DesignerWindow, EveryClickOnTheItemListAndTheTerrainButtonCountsAfterPlacing) {
    const std::string pane = std::string(UI) + "/ItemPane";
    std::optional<WindowRect> area = game.wait_for_rect(pane);
    ASSERT_TRUE(area) << game.log();
    const std::vector<std::string> buttons = game.children(pane + "/Grid");
    ASSERT_GT(buttons.size(), 11u) << game.log();
    // Editor states: idle, placing, and drawing a polygon.
    constexpr int IDLE = 0, PLACING = 1, POLYGON_CREATE = 4;
    // The sign, then each next item, put down one after another in a row.
    for (size_t i = 8; i < 11; ++i) {
        hand_click(game, *game.rect(buttons[i]));
        EXPECT_TRUE(game.wait_for("root/Main", "editor_state", PLACING)) << buttons[i] << "\n" << game.log();
        // The rect has no size, so its centre is the point itself. With i from 8 to 10 the points
        // lie 480, 540 and 600 pixels right of the pane, clear of each other.
        hand_click(game, WindowRect{area->x + area->w + 60 * double(i), area->center_y(), 0, 0});
        // Idle must return before the next item is clicked, so a click that gets lost shows up in
        // its own round.
        EXPECT_TRUE(game.wait_for("root/Main", "editor_state", IDLE)) << game.log();
    }
    const std::vector<std::string> items = game.children("root/Main/Level/Items");
    EXPECT_EQ(items.size(), 3u);
    for (const std::string& item : items) EXPECT_EQ(game.get(item, "ghost"), false) << item;
    // The polygon list's Terrain button starts a polygon at the first click.
    hand_click(game, *game.rect(std::string(UI) + "/TopBar/Mode"));
    std::optional<WindowRect> terrain = game.wait_for_rect(pane + "/PolygonList/NewTerrain");
    ASSERT_TRUE(terrain) << game.log();
    hand_click(game, *terrain);
    EXPECT_TRUE(game.wait_for("root/Main", "editor_state", POLYGON_CREATE)) << game.log();
}

}  // namespace
}  // namespace pello::window_test
