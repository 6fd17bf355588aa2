// The designer's jumps overlay in the real window: J draws the jumps from the player start
// of a level over the canvas, and J again takes them away.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game_window.h"

namespace pello::window_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* DESIGNER = "scenes/menus/level_designer/level_designer";
constexpr const char* ARCS = "root/Main/ArcOverlay";

// The shipped sample level, found from this test's own build: the build folder holds the
// test at tests/window/, and this file's name is relative to the build folder or absolute.
std::string sample_level() {
    fs::path build = fs::canonical("/proc/self/exe").parent_path().parent_path().parent_path();
    fs::path source = (build / __FILE__).parent_path().parent_path().parent_path();
    std::ifstream in(source / "data/scenes/levels/samples/pebble_shore.lvl", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool white(const Pixel& p) { return p.r > 220 && p.g > 220 && p.b > 220; }

TEST(DesignerJumps, JDrawsTheJumpsFromThePlayerStartOverTheCanvas) {
    const std::string level = sample_level();
    ASSERT_FALSE(level.empty());
    GameWindow game({.scene = DESIGNER, .user_files = {{"levels/pebble_shore.lvl", level}}});
    ASSERT_TRUE(game.ok()) << game.log();
    ASSERT_TRUE(game.wait_for_rect("root/Main/UILayer/LDUI/ItemPane/Grid/Item0")) << game.log();
    game.key("ctrl+o");
    ASSERT_TRUE(game.wait_for("root/Main/UILayer/OpenDialog", "visible", true)) << game.log();
    game.type("pebble_shore.lvl\n");
    ASSERT_TRUE(game.wait_until([&] { return !game.children("root/Main/Level/Items").empty(); })) << game.log();

    game.key("j");
    ASSERT_TRUE(game.wait_for(ARCS, "shown", true)) << game.log();
    ASSERT_TRUE(game.wait_until([&] {
        Json count = game.get(ARCS, "path_count");
        return count.is_number() && count.get<int>() > 0;
    })) << game.get("root/Main/UILayer/LDUI/Status", "text")
        << game.log();

    // The jumps start at a white dot on the ground below the start: level point -> window
    // pixel through the overlay's own origin (level 0, 0) at the window's whole-number scale.
    std::optional<WindowRect> zero = game.rect(ARCS);
    Json origin = game.get(ARCS, "origin");
    ASSERT_TRUE(zero && origin.is_array()) << game.log();
    const double scale = 2;  // 1280 x 720 shows the 640 x 360 view twice
    int x = int(zero->x + origin[0].get<double>() * scale), y = int(zero->y + origin[1].get<double>() * scale);
    ASSERT_TRUE(x > 0 && y > 0 && x < 1280 && y < 720) << "the start is in view: " << x << ", " << y;
    EXPECT_TRUE(game.wait_until([&] { return white(game.pixel(x, y)); })) << game.log();

    game.key("j");
    ASSERT_TRUE(game.wait_for(ARCS, "shown", false)) << game.log();
    EXPECT_TRUE(game.wait_until([&] { return !white(game.pixel(x, y)); })) << game.log();
}

}  // namespace
}  // namespace pello::window_test
