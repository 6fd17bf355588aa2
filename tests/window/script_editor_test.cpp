// The visual script editor through the real window: pieces dragged from the side bar and Run.

#include <gtest/gtest.h>

#include <set>

#include "game_window.h"

namespace pello::window_test {
namespace {

constexpr const char* GRAPH = "root/Main/UI/Graph";
constexpr const char* LIST = "root/Main/UI/Sidebar/Scroll/List";

std::vector<std::string> pieces_in(GameWindow& game) {
    std::vector<std::string> out;
    for (const std::string& child : game.children(GRAPH))
        if (game.get(child, "catalogue_type").is_string()) out.push_back(child);
    return out;
}

TEST(ScriptEditorWindow, DraggingThreeDifferentPiecesThenRunShowsTheStatus) {
    GameWindow game({.scene = "scenes/menus/visual_quillet/editor"});
    ASSERT_TRUE(game.ok()) << game.log();
    ASSERT_TRUE(game.wait_for_rect(LIST)) << game.log();
    std::optional<WindowRect> graph = game.wait_for_rect(GRAPH);
    ASSERT_TRUE(graph) << game.log();

    // The first three buttons of the list that are in sight, each a different piece.
    std::vector<WindowRect> buttons;
    for (const std::string& child : game.children(LIST)) {
        std::optional<WindowRect> r = game.rect(child);
        if (buttons.size() < 3 && game.get(child, "toggle_mode").is_boolean() && r && r->h > 0 && r->y + r->h < 700)
            buttons.push_back(*r);
    }
    ASSERT_EQ(buttons.size(), 3u) << game.log();

    const size_t before = pieces_in(game).size();
    for (size_t i = 0; i < buttons.size(); ++i) {
        double to_x = graph->x + graph->w * 0.55, to_y = graph->y + 120 + 110 * double(i);
        game.drag(buttons[i].center_x(), buttons[i].center_y(), to_x, to_y);
        ASSERT_TRUE(game.wait_until([&] { return pieces_in(game).size() == before + i + 1; })) << "piece " << i << "\n" << game.log();
    }
    // A click on empty canvas makes nothing.
    game.click(graph->x + graph->w - 20, graph->y + graph->h - 20);
    ASSERT_TRUE(game.settle()) << game.log();
    std::vector<std::string> pieces = pieces_in(game);
    ASSERT_EQ(pieces.size(), before + 3) << game.log();
    std::set<std::string> kinds;
    // A piece is named after its kind ("If", "If2", ...).
    for (size_t i = before; i < pieces.size(); ++i) {
        std::string name = pieces[i].substr(pieces[i].rfind('/') + 1);
        kinds.insert(name.substr(0, name.find_last_not_of("0123456789") + 1));
    }
    EXPECT_EQ(kinds.size(), 3u) << game.log();

    std::optional<WindowRect> run = game.wait_for_rect("root/Main/UI/Run");
    ASSERT_TRUE(run) << game.log();
    game.click(*run);
    EXPECT_TRUE(game.wait_until([&] {
        Json text = game.get("root/Main/UI/Status", "text");
        return text.is_string() && !text.get<std::string>().empty();
    })) << game.log();
}

}  // namespace
}  // namespace pello::window_test
