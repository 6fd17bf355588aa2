// The visual script editor through the real window: pieces dragged from the side bar and
// snapped together, fields typed in, Run and Stop, the output panel, Save and Open through
// the file dialogs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "game_window.h"

namespace pello::window_test {
namespace {

constexpr const char* EDITOR = "scenes/menus/visual_quillet/editor";
constexpr const char* GRAPH = "root/Main/UI/Graph";
constexpr const char* LIST = "root/Main/UI/Sidebar/Scroll/List";
constexpr const char* OUTPUT = "root/Main/UI/Output/Text";
constexpr const char* STATUS = "root/Main/UI/Status";

std::vector<std::string> pieces_in(GameWindow& game) {
    std::vector<std::string> out;
    for (const std::string& child : game.children(GRAPH))
        if (game.get(child, "catalogue_type").is_string()) out.push_back(child);
    return out;
}

std::string text_of(GameWindow& game, const std::string& node, const char* field = "text") {
    Json text = game.get(node, field);
    return text.is_string() ? text.get<std::string>() : std::string();
}

bool shows(GameWindow& game, const std::string& node, const std::string& part, const char* field = "text") {
    return game.wait_until([&] { return text_of(game, node, field).find(part) != std::string::npos; });
}

// The editor as a person uses it: pieces come from the side bar's buttons.
struct Editor {
    GameWindow& game;

    // Drags the side bar's button for `kind` and lets go at window pixel (x, y), where the
    // new piece's top-left corner lands; the path of the piece made.
    std::string drop(const std::string& kind, double x, double y) {
        std::optional<WindowRect> button;
        for (const std::string& child : game.children(LIST))
            if (text_of(game, child) == kind) button = game.rect(child);
        EXPECT_TRUE(button) << kind;
        if (!button) return {};
        const std::vector<std::string> before = pieces_in(game);
        game.drag(button->center_x(), button->center_y(), x, y);
        std::string made;
        game.wait_until([&] {
            for (const std::string& p : pieces_in(game))
                if (std::find(before.begin(), before.end(), p) == before.end()) made = p;
            return !made.empty();
        });
        EXPECT_FALSE(made.empty()) << kind << "\n" << game.log();
        return made;
    }
    // A new piece hung below `above` (or inside it, a holster), dropped on its anchor.
    std::string below(const std::string& kind, const std::string& above, bool inside = false) {
        std::optional<WindowRect> r = game.rect(above);
        EXPECT_TRUE(r) << above;
        if (!r) return {};
        // The interface is at twice its size in a 1280 x 720 window; a holster's inner chain
        // starts 19 x 21 interface pixels in from its corner.
        return inside ? drop(kind, r->x + 38, r->y + 42) : drop(kind, r->x, r->y + r->h);
    }
    // Clicks into a piece's field and types `text` in place of what it holds.
    void type_in(const std::string& piece, int field, const std::string& text) {
        const std::string edit = piece + "/Field" + std::to_string(field);
        std::optional<WindowRect> r = game.rect(edit);
        ASSERT_TRUE(r) << edit;
        game.click(*r);
        ASSERT_TRUE(game.wait_until([&] { return game.focus().ends_with(edit.substr(edit.find("root/"))); }))
            << edit << "\n"
            << game.log();
        game.key("End");
        for (size_t i = text_of(game, edit).size(); i > 0; --i) game.key("BackSpace");
        game.type(text);
        ASSERT_TRUE(game.wait_for(edit, "text", text)) << edit << "\n" << game.log();
    }
    void press(const char* button) {
        std::optional<WindowRect> r = game.wait_for_rect(std::string("root/Main/UI/") + button);
        ASSERT_TRUE(r) << button;
        game.click(*r);
    }
    // The dialog's name field has the keyboard when it opens: a name and Enter.
    void choose_file(const char* dialog, const std::string& name) {
        const std::string path = std::string("root/Main/UI/") + dialog;
        ASSERT_TRUE(game.wait_for(path, "visible", true)) << game.log();
        ASSERT_TRUE(game.wait_until([&] { return game.focus().ends_with(std::string(dialog) + "/Box/FileName"); }))
            << game.focus() << "\n"
            << game.log();
        game.type(name + "\n");
        ASSERT_TRUE(game.wait_for(path, "visible", false)) << text_of(game, path + "/Box/Message") << "\n"
                                                           << game.log();
    }
};

bool tinted(GameWindow& game, const std::string& piece) {
    return game.wait_until([&] {
        Json m = game.get(piece, "modulate");
        return m.is_array() && m.size() >= 3 && m[1].get<double>() < 0.5 && m[0].get<double>() > 0.9;
    });
}

TEST(ScriptEditorWindow, DraggingThreeDifferentPiecesThenRunShowsTheStatus) {
    GameWindow game({.scene = EDITOR});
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

// Built from blocks, run, saved under a typed name; opened again in a new start of the game,
// a field broken: the piece is tinted and the output panel names it.
TEST(ScriptEditorWindow, AProgramBuiltSavedAndOpenedAgainShowsItsBrokenField) {
    std::string saved;
    {
        GameWindow game({.scene = EDITOR});
        ASSERT_TRUE(game.ok()) << game.log();
        ASSERT_TRUE(game.wait_for_rect(LIST)) << game.log();
        Editor ed{game};
        const std::string start = ed.drop("Start", 80, 120);
        ASSERT_FALSE(start.empty());
        const std::string set = ed.below("Set variable", start);
        ASSERT_FALSE(set.empty());
        ed.type_in(set, 0, "n");
        ed.type_in(set, 1, "6 * 7");
        const std::string print = ed.below("Print", set);
        ASSERT_FALSE(print.empty());
        ed.type_in(print, 0, "n");
        // Snapped into one chain: the text beside the blocks has both lines, in order.
        ASSERT_TRUE(shows(game, "root/Main/UI/Source/Text", "print n", "text")) << game.log();
        const std::string source = text_of(game, "root/Main/UI/Source/Text");
        EXPECT_LT(source.find("calc n 6 * 7"), source.find("print n")) << source;

        ed.press("Run");
        EXPECT_TRUE(shows(game, OUTPUT, "42")) << game.log();
        EXPECT_TRUE(shows(game, STATUS, "The program ran.")) << game.log();

        ed.press("Save");
        ed.choose_file("SaveDialog", "answer");
        EXPECT_TRUE(shows(game, STATUS, "Saved")) << game.log();
        std::ifstream in(std::filesystem::path(game.user_dir()) / "pello" / "scripts" / "answer.json");
        std::stringstream bytes;
        bytes << in.rdbuf();
        saved = bytes.str();
        ASSERT_NE(saved.find("\"pello-script-graph\""), std::string::npos) << text_of(game, STATUS);
    }

    GameWindow game({.scene = EDITOR, .user_files = {{"scripts/answer.json", saved}}});
    ASSERT_TRUE(game.ok()) << game.log();
    ASSERT_TRUE(game.wait_for_rect(LIST)) << game.log();
    Editor ed{game};
    const size_t before = pieces_in(game).size();
    ed.press("Open");
    ed.choose_file("OpenDialog", "answer.json");
    ASSERT_TRUE(game.wait_until([&] { return pieces_in(game).size() == 3; })) << before << "\n" << game.log();
    const std::string set = "root/Main/UI/Graph/Set variable";
    EXPECT_EQ(text_of(game, set + "/Field1"), "6 * 7");
    ed.press("Run");
    EXPECT_TRUE(shows(game, OUTPUT, "42")) << "the program opened runs as it was saved\n" << game.log();

    // A variable name cannot start with a digit: the check fails when compiling.
    ed.type_in(set, 0, "9n");
    ed.press("Run");
    EXPECT_TRUE(tinted(game, set)) << game.log();
    EXPECT_TRUE(shows(game, OUTPUT, "9n is not a valid variable name")) << game.log();
    EXPECT_TRUE(shows(game, OUTPUT, "in the piece Set variable")) << game.log();

    // An expression the interpreter cannot work out fails while running, on the same piece.
    ed.type_in(set, 0, "n");
    ed.type_in(set, 1, "6 *");
    ed.press("Run");
    EXPECT_TRUE(shows(game, OUTPUT, "The program stopped at an error: line")) << game.log();
    EXPECT_TRUE(tinted(game, set)) << game.log();
}

// An endless loop that prints: the editor keeps answering, the panel follows the last line
// until the wheel scrolls it back, and Stop ends the program.
TEST(ScriptEditorWindow, AnEndlessLoopPrintsUntilStopAndTheOutputScrollsWithTheWheel) {
    GameWindow game({.scene = EDITOR});
    ASSERT_TRUE(game.ok()) << game.log();
    ASSERT_TRUE(game.wait_for_rect(LIST)) << game.log();
    Editor ed{game};
    const std::string start = ed.drop("Start", 80, 120);
    ASSERT_FALSE(start.empty());
    const std::string set = ed.below("Set variable", start);
    ASSERT_FALSE(set.empty());
    ed.type_in(set, 0, "n");
    ed.type_in(set, 1, "0");
    const std::string loop = ed.below("Loop while", set);
    ASSERT_FALSE(loop.empty());
    ed.type_in(loop, 0, "1");
    const std::string count = ed.below("Set variable", loop, true);
    ASSERT_FALSE(count.empty());
    ed.type_in(count, 0, "n");
    ed.type_in(count, 1, "n + 1");
    const std::string print = ed.below("Print", count);
    ASSERT_FALSE(print.empty());
    ed.type_in(print, 0, "n");
    ASSERT_TRUE(shows(game, "root/Main/UI/Source/Text", "  print n")) << "the print is inside the loop\n" << game.log();

    ed.press("Run");
    ASSERT_TRUE(game.wait_for("root/Main", "program_running", true)) << game.log();
    ASSERT_TRUE(shows(game, STATUS, "The program is running.")) << game.log();

    auto scroll = [&] { return game.get(OUTPUT, "scroll").get<double>(); };
    auto at_end = [&] {
        Json size = game.get(OUTPUT, "rect_size");
        return scroll() + size[1].get<double>() >= game.get(OUTPUT, "content_height").get<double>() - 1;
    };
    // The panel is full and keeps the last line in view while the loop prints.
    ASSERT_TRUE(game.wait_until([&] { return scroll() > 200; })) << game.log();
    EXPECT_TRUE(at_end());

    std::optional<WindowRect> panel = game.rect(OUTPUT);
    ASSERT_TRUE(panel);
    game.move(panel->center_x(), panel->center_y());
    game.wheel(-3);
    ASSERT_TRUE(game.wait_until([&] { return !at_end(); })) << game.log();
    const double back = scroll();
    ASSERT_TRUE(game.settle(10));
    EXPECT_EQ(scroll(), back) << "scrolled back, the view stays while lines come in";
    EXPECT_TRUE(game.get("root/Main", "program_running").get<bool>());
    game.wheel(50);
    EXPECT_TRUE(game.wait_until([&] { return at_end(); })) << game.log();

    ed.press("Stop");
    ASSERT_TRUE(game.wait_for("root/Main", "program_running", false)) << game.log();
    EXPECT_TRUE(shows(game, STATUS, "The program was stopped.")) << game.log();
    const std::string last = text_of(game, OUTPUT);
    ASSERT_TRUE(game.settle(5));
    EXPECT_EQ(text_of(game, OUTPUT), last) << "nothing prints once stopped";
}

}  // namespace
}  // namespace pello::window_test
