// The title's carousel through the real window: however the keys, the wheel and clicks on
// the side entries come (fast, during a slide), the four entries keep
// four different places once the carousel comes to rest.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game_window.h"

namespace pello::window_test {
namespace {

constexpr const char* MENU = "root/Title/Menu";

std::vector<std::pair<int, int>> places_now(GameWindow& game) {
    std::vector<std::pair<int, int>> places;
    for (const char* entry : {"Story", "Settings", "Extras", "LevelDesigner"}) {
        std::optional<WindowRect> r = game.rect(std::string(MENU) + "/" + entry);
        if (!r) return {};
        places.emplace_back(int(r->x), int(r->y));
    }
    return places;
}

// Where each entry rests once the carousel stands still; empty if it never does. The input
// sent before is read first (on a loaded machine a rotation can end within the frames a key
// takes to arrive), and the places count only when two readings a frame apart agree, since
// each entry is asked for on its own, maybe in different frames.
std::vector<std::pair<int, int>> resting_places(GameWindow& game) {
    game.settle();
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (!game.wait_for(MENU, "cycle_direction", 0)) return {};
        const std::vector<std::pair<int, int>> first = places_now(game);
        game.settle(1);
        if (!first.empty() && game.get(MENU, "cycle_direction") == 0 && places_now(game) == first) return first;
    }
    return {};
}

TEST(TitleWindow, CarouselEntriesNeverShareASlot) {
    GameWindow game({.scene = "scenes/menus/title/title", .width = 1920, .height = 1080});
    ASSERT_TRUE(game.ok()) << game.log();
    ASSERT_TRUE(game.wait_until([&] {
        game.key("z");
        game.settle();
        return game.get(MENU, "visible") == true;
    })) << game.log();
    // Level Designer in the centre, as a player meets the fault.
    game.key("Left");
    ASSERT_TRUE(game.wait_for(MENU, "cycle_step", 1)) << game.log();
    const std::vector<std::pair<int, int>> start = resting_places(game);
    ASSERT_EQ(start.size(), 4u) << game.log();

    struct Way {
        const char* name;
        std::function<void()> send;
    };
    const Way ways[] = {
        {"Right then Left at once", [&] { game.key("Right"), game.key("Left"); }},
        {"Left during the slide",
         [&] {
             game.key("Right");
             game.settle(4);
             game.key("Left");
         }},
        {"wheel down and up", [&] { game.wheel(1), game.wheel(-1); }},
        {"a click on the right entry, then Left",
         [&] {
             game.click(1800, 650);
             game.settle(2);
             game.key("Left");
         }},
    };
    for (const Way& way : ways) {
        way.send();
        const std::vector<std::pair<int, int>> places = resting_places(game);
        ASSERT_EQ(places.size(), 4u) << way.name << "\n" << game.log();
        EXPECT_EQ(std::set(places.begin(), places.end()).size(), 4u) << way.name;
        // Each way ends where it started, Level Designer in the centre again.
        EXPECT_EQ(places, start) << way.name;
    }
}

}  // namespace
}  // namespace pello::window_test
