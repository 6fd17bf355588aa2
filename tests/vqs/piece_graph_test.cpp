// The piece graph: the catalogue, snapping and connecting, holster sizes, the context menu's
// removals, field checks and the search box.

#include <gtest/gtest.h>

#include "game/classes/console/console.h"
#include "game/scenes/menus/visual_quillet/piece_catalogue.h"
#include "tests/vqs/vqs_editor.h"

namespace pello {
namespace {

using testing::VqsEditor;

TEST(PieceCatalogue, ShippedCatalogueReadsCleanly) {
    VqsEditor ed;
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(ed.main->pieces.errors.empty()) << ed.main->pieces.errors.front();
    for (const char* type : {"start", "if", "loop", "function", "print", "set-pos", "repeat-children", "hc-call"}) {
        EXPECT_NE(ed.main->pieces.find_type(type), nullptr) << type;
    }
}

TEST(VqsEditorScene, ConsoleCommandOpensTheEditor) {
    testing::GameRun run("tests/vqs/empty");
    run.console()->run_command("vqs");
    // The current scene is read only after these steps, by when the command has replaced the empty
    // one.
    run.step(2);
    auto* main = dynamic_cast<VqsPiecePlacer*>(run.tree.get_current_scene());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->get_name(), "Main");
    EXPECT_FALSE(main->pieces.pieces.empty());
}

// A bad record costs only itself: parse still succeeds, keeps the good record and adds one error
// for each of the others. Places count from 0, so the record without a type is piece 1. The other
// two have an unknown display and a number where an object belongs.
TEST(PieceCatalogue, BadRecordsAreSkippedWithFileAndPlace) {
    PieceCatalogue cat;
    ASSERT_TRUE(cat.parse(R"([
        {"display-name": "Ok", "segments": "ok", "display": "normal", "category": "Flow", "type": "exit"},
        {"display-name": "No type", "segments": "x", "display": "normal", "category": "Flow"},
        {"display-name": "Odd", "segments": "x", "display": "round", "category": "Flow", "type": "exit"},
        7
    ])", "pieces.json"));
    ASSERT_EQ(cat.pieces.size(), 1u);
    ASSERT_EQ(cat.errors.size(), 3u);
    EXPECT_NE(cat.errors[0].find("pieces.json: piece 1: missing \"type\""), std::string::npos) << cat.errors[0];
    EXPECT_NE(cat.errors[1].find("piece 2"), std::string::npos) << cat.errors[1];
    // A wrong top level or broken JSON makes the whole parse fail, unlike a bad record, and the
    // reason is added at the end of errors.
    EXPECT_FALSE(cat.parse("{\"not\": \"a list\"}", "pieces.json"));
    EXPECT_FALSE(cat.parse("[", "pieces.json"));
    EXPECT_NE(cat.errors.back().find("pieces.json"), std::string::npos) << cat.errors.back();
}

TEST(PieceCatalogue, SearchMatchesThePrefixIgnoringCase) {
    PieceCatalogue cat;
    ASSERT_TRUE(cat.parse(R"([
        {"display-name": "print", "segments": "a", "display": "normal", "category": "Maths", "type": "print"},
        {"display-name": "Sprite", "segments": "a", "display": "normal", "category": "Maths", "type": "x"},
        {"display-name": "PRIVATE", "segments": "a", "display": "normal", "category": "Maths", "type": "y"},
        {"display-name": "Prime", "segments": "a", "display": "normal", "category": "Maths", "type": "z"}
    ])", "t.json"));
    std::vector<std::string> names;
    // "Sprite" contains "pri" but does not begin with it. The matches keep the order of the
    // catalogue and are not sorted.
    for (const PieceRecord* r : cat.starting_with("pri")) names.push_back(r->display_name);
    EXPECT_EQ(names, (std::vector<std::string>{"print", "PRIVATE", "Prime"}));
}

TEST(PieceGraph, SnapsWithinThirtyPixelsOfAFreeBottomAnchor) {
    // Tries both sides of the limit: 30 still snaps, 31 does not. Each round has its own editor,
    // so no piece from the first can attract the second.
    for (real_t dx : {real_t(30), real_t(31)}) {
        VqsEditor ed;
        VqsPiece* top = ed.piece("print", Vector2(100, 100));
        VqsPiece* drop = ed.piece("exit", Vector2(400, 400));
        const Vector2 anchor = top->get_anchor_position("bottom_connection");
        // move_by takes a distance, so the current top anchor is subtracted from the target. This
        // puts that anchor exactly dx to the right of the free one, wherever anchors lie within a
        // piece.
        drop->move_by(anchor + Vector2(dx, 0) - drop->get_anchor_position("top_connection"));
        const Vector2 dropped_at = drop->get_position();
        VqsPiece::Snap snap = drop->snap_to_others();
        if (dx == 30) {
            EXPECT_EQ(snap.other, top);
            EXPECT_EQ(drop->get_anchor_position("top_connection"), anchor);
            // snap_to_others has already moved the piece and returned the match; connect_to is
            // given that match, and afterwards the link can be read from both pieces.
            drop->connect_to(snap);
            EXPECT_EQ(top->bottom_connection, drop);
            EXPECT_EQ(drop->top_connection, top);
        } else {
            EXPECT_EQ(snap.other, nullptr);
            EXPECT_EQ(drop->get_position(), dropped_at);
        }
    }
}

TEST(PieceGraph, BeginPieceNeverSnapsUnderAnother) {
    VqsEditor ed;
    VqsPiece* top = ed.piece("print", Vector2(100, 100));
    // Placed straight under the print piece, where a piece with a top anchor would be in reach of
    // a snap.
    VqsPiece* start = ed.piece("start", top->get_position() + Vector2(0, top->get_size().y));
    EXPECT_EQ(start->snap_to_others().other, nullptr);
    EXPECT_FALSE(start->has_top_anchor());
}

TEST(PieceGraph, HolsterGrowsWithItsContentsAndPushesThePieceBelow) {
    VqsEditor ed;
    VqsPiece* holster = ed.piece("if", Vector2(50, 50));
    VqsPiece* below = ed.piece("exit", Vector2(300, 300));
    // Attached while the holster is still empty, so the later checks show that filling it pushes
    // this piece down.
    VqsEditor::attach(holster, below);
    VqsPiece* a = ed.piece("print", Vector2(500, 0));
    VqsPiece* b = ed.piece("print", Vector2(500, 100));
    VqsPiece* c = ed.piece("print", Vector2(500, 200));
    VqsEditor::attach(holster, a, true);
    VqsEditor::attach(a, b);
    VqsEditor::attach(b, c);
    const real_t h = a->get_size().y;
    // All three are print pieces, so the height of one stands for each, and an empty holster's own
    // height is holster_size_y.
    EXPECT_EQ(holster->get_size().y, holster->holster_size_y + 3 * h);
    // A piece below overlaps the one above by 5 pixels, so it starts that much higher than the
    // holster's lower edge.
    EXPECT_EQ(below->get_position().y, holster->get_position().y + holster->get_size().y - 5);

    // With false, only this piece goes. The one below it is not joined to the one above but drops
    // out of the holster, so the contents shrink from 3 * h to h, not to 2 * h.
    b->delete_self(false);
    EXPECT_EQ(a->bottom_connection, nullptr);
    EXPECT_EQ(c->top_connection, nullptr) << "the piece below a deleted one stays, free";
    EXPECT_EQ(holster->get_size().y, holster->holster_size_y + h);
    EXPECT_EQ(below->get_anchor_position("top_connection"), holster->get_anchor_position("bottom_connection"));
}

TEST(PieceGraph, DeleteAllRemovesContentsAndTheChainBelow) {
    VqsEditor ed;
    VqsPiece* holster = ed.piece("loop", Vector2(50, 50));
    VqsPiece* inside = ed.piece("print");
    VqsPiece* below = ed.piece("exit");
    VqsPiece* other = ed.piece("print", Vector2(600, 600));
    VqsEditor::attach(holster, inside, true);
    VqsEditor::attach(holster, below);
    // Passes the index and text that the context menu would announce for this entry.
    holster->dropdown_pressed(2, "Delete all");
    // Checked before the next frame, while the queued pieces still exist. After the frame only the
    // unattached piece is left.
    for (VqsPiece* p : {holster, inside, below}) EXPECT_TRUE(p->is_queued_for_deletion());
    EXPECT_FALSE(other->is_queued_for_deletion());
    ed.run.frames(1);
    EXPECT_EQ(ed.compiler()->graph_pieces().size(), 1u);
}

TEST(PieceGraph, DisconnectMovesTheChainAsideAndFreesIt) {
    VqsEditor ed;
    VqsPiece* top = ed.piece("print", Vector2(50, 50));
    VqsPiece* mid = ed.piece("print");
    VqsPiece* end = ed.piece("exit");
    VqsEditor::attach(top, mid);
    VqsEditor::attach(mid, end);
    // Read after attaching, because attach has moved both pieces into place.
    const Vector2 mid_at = mid->get_position(), end_at = end->get_position();
    top->dropdown_pressed(6, "Disconnect below");
    EXPECT_EQ(top->bottom_connection, nullptr);
    EXPECT_EQ(mid->top_connection, nullptr);
    // Only the link under the top piece is cut. The rest stays joined and moves by the same (8,
    // 8), so the chain keeps its shape.
    EXPECT_EQ(mid->bottom_connection, end);
    EXPECT_EQ(mid->get_position(), mid_at + Vector2(8, 8));
    EXPECT_EQ(end->get_position(), end_at + Vector2(8, 8));
}

// One text typed into one field. The handed text is what get_input_text returns, and it is
// returned even when the check fails.
struct FieldCase {
    const char* type;  // catalogue type whose field 0 (or `field`) is read
    int field;
    const char* text;
    const char* handed;
    const char* error;  // "" when the check passes
};

TEST(PieceFields, ChecksByFieldType) {
    // Some fields add ".S" to what they hand over: "jump" becomes "jump.S", and an empty function
    // name becomes ".S" along with an error. The messages end with the piece's display name, so
    // renaming a piece in the catalogue changes the texts expected here.
    const FieldCase cases[] = {
        {"move-pos", 2, "3.5", "3.5", ""},
        {"move-pos", 2, "speed", "speed", ""},
        {"move-pos", 2, "3a", "3a", "Input field type 'single' is not a number nor variable. At Move position"},
        {"set", 0, "loop2", "loop2", "loop2 is not a valid variable name! At Set variable"},
        {"set", 0, "my_var.x", "my_var.x", ""},
        {"call", 0, "jump", "jump.S", ""},
        {"call", 0, "", ".S", "Input field is empty for Call function"},
        {"set-pos", 1, "y", "y.S", ""},
        {"set-pos", 1, "z", "z.S", "z is not a valid input! At Set position"},
        {"print", 0, "a > 1", "a > 1", ""},
    };
    VqsEditor ed;
    for (const FieldCase& c : cases) {
        VqsPiece* p = ed.piece(c.type);
        p->line_edits[size_t(c.field)]->set_text(c.text);
        // The compiler keeps the last error and the piece that raised it, so both are cleared or a
        // passing row would see the failure of the row before.
        ed.compiler()->error_flagged.clear();
        ed.compiler()->node_which_flagged = nullptr;
        EXPECT_EQ(p->get_input_text(c.field), c.handed) << c.type << " " << c.text;
        EXPECT_EQ(ed.compiler()->error_flagged, c.error) << c.type << " " << c.text;
        // The first character of an empty error is zero, so a passing row expects no flagged
        // piece.
        EXPECT_EQ(ed.compiler()->node_which_flagged, *c.error ? p : nullptr);
    }
    VqsPiece* p = ed.piece("print");
    // An index past the last field gives empty text instead of reading beyond line_edits.
    EXPECT_EQ(p->get_input_text(5), "") << "no such field";
}

TEST(PieceFields, PlusButtonAddsAFieldAndWidensThePiece) {
    VqsEditor ed;
    VqsPiece* p = ed.piece("hc-call");
    ASSERT_EQ(p->line_edits.size(), 2u);
    Button* plus = nullptr;
    // The plus button is found by its type among the piece's children; if there were several
    // buttons, the last would be taken.
    for (Node* n : p->get_children())
        if (auto* b = dynamic_cast<Button*>(n)) plus = b;
    ASSERT_NE(plus, nullptr);
    // Taken before the press, as the base for the shifts checked below.
    const Vector2 size = p->get_size(), at = plus->get_position();
    plus->emit_signal("pressed");
    ASSERT_EQ(p->line_edits.size(), 3u);
    EXPECT_EQ(p->field_type(2), "expression");
    const real_t width = p->line_edits[2]->get_size().x;
    // The new field takes the plus button's old place, and the button and the piece's right edge
    // both move by the width of that field.
    EXPECT_EQ(p->line_edits[2]->get_position(), at);
    EXPECT_EQ(plus->get_position(), at + Vector2(width, 0));
    EXPECT_EQ(p->get_size(), size + Vector2(width, 0));
}

TEST(SearchBox, TypingPiecesInOneAfterAnother) {
    VqsEditor ed;
    VqsPiece* start = ed.piece("start", Vector2(40, 40));
    // Index -1 selects the piece itself and none of its fields, which opens the search box just
    // below it.
    ed.main->select(start, -1);
    LineEdit* phantom = ed.main->get_phantom();
    ASSERT_TRUE(phantom->is_visible());
    EXPECT_EQ(phantom->get_position(), start->get_position() + Vector2(2, start->get_size().y + 2));

    phantom->set_text("PRI");
    ed.main->phantom_text_change("PRI");  // what typing sends
    // Relies on the shipped catalogue having a single display name that begins with "pri"; adding
    // another one breaks this count.
    ASSERT_EQ(ed.main->phantom_possible_pieces.size(), 1u);
    ed.main->phantom_text_entered("PRI");
    VqsPiece* print = ed.main->selected_node;
    ASSERT_NE(print, start);
    EXPECT_EQ(print->json_data.type, "print");
    EXPECT_EQ(start->bottom_connection, print);
    EXPECT_EQ(ed.main->selected_index, 0) << "a piece with fields focuses its first field";

    // A second piece typed below the start goes between it and the print piece.
    ed.main->select(start, -1);
    phantom->set_text("ex");
    ed.main->phantom_text_change("ex");
    ed.main->phantom_text_entered("ex");
    VqsPiece* exit = ed.main->selected_node;
    EXPECT_EQ(start->bottom_connection, exit);
    // The print piece that hung below the start is hung below the new piece, so nothing is cut off
    // by typing in the middle of a chain.
    EXPECT_EQ(exit->bottom_connection, print);
    EXPECT_EQ(print->get_anchor_position("top_connection"), exit->get_anchor_position("bottom_connection"));
    EXPECT_EQ(ed.main->selected_index, -1) << "no fields: the search box opens again below it";
    EXPECT_TRUE(phantom->is_visible());

    ed.main->select(nullptr, -1);
    EXPECT_FALSE(phantom->is_visible());
}

TEST(SearchBox, UpAndDownMoveTheHighlightWithinTheList) {
    VqsEditor ed;
    ed.main->select(ed.piece("start"), -1);
    ed.main->phantom_text_change("set");  // "Set variable", "Set position"
    ASSERT_EQ(ed.main->phantom_possible_pieces.size(), 2u);
    // The highlight starts at 0 and stops at both ends: up from 0 stays at 0, and two steps down
    // in a list of two end at 1 without wrapping round.
    ed.main->move_phantom_selection(-1);
    EXPECT_EQ(ed.main->phantom_selected_option, 0);
    ed.main->move_phantom_selection(1);
    ed.main->move_phantom_selection(1);
    EXPECT_EQ(ed.main->phantom_selected_option, 1);
    // Enter takes the highlighted entry, not the first match, so "set" yields the second one,
    // set-pos.
    ed.main->phantom_text_entered("set");
    EXPECT_EQ(ed.main->selected_node->json_data.type, "set-pos");
}

}  // namespace
}  // namespace pello

namespace pello {
namespace {

// Mouse events at graph points, as the window sends them.
struct Mouse {
    // Held by reference, so the editor must outlive the Mouse.
    testing::VqsEditor& ed;
    // Goes through the graph's screen transform, so tests can use piece positions directly however
    // the graph is placed in the window.
    Vector2 window(Vector2 graph_point) const { return ed.main->get_graph()->get_screen_transform().xform(graph_point); }
    void move(Vector2 to) {
        InputEvent e = InputEvent::make_mouse_motion(window(to), Vector2(), 1);
        ed.run.tree.input_event(e);
    }
    void button(bool pressed, Vector2 at) {
        InputEvent e = InputEvent::make_mouse_button(MouseButton::Left, pressed, window(at));
        ed.run.tree.input_event(e);
    }
};

TEST(PieceDrag, NewPieceFollowsTheMouseAndConnectsWhereReleased) {
    testing::VqsEditor ed;
    Mouse mouse{ed};
    VqsPiece* start = ed.piece("start", Vector2(40, 40));
    ed.run.frames(1);
    // Four pixels right of and three below the start's lower left corner, close enough to snap
    // without lying exactly on the anchor.
    const Vector2 near_bottom = start->get_position() + Vector2(4, start->get_size().y + 3);
    // Puts the mouse at a known point before the drag begins.
    mouse.move(Vector2(300, 300));
    VqsPiece* print = ed.main->drag_begin(*ed.main->pieces.find_type("print"));
    ASSERT_NE(print, nullptr);
    mouse.move(Vector2(350, 320));
    EXPECT_EQ(print->get_position(), Vector2(350, 320)) << "top-left corner at the mouse";
    mouse.move(near_bottom);
    mouse.button(false, near_bottom);
    EXPECT_EQ(start->bottom_connection, print);
    // The anchors meet exactly although the release was a few pixels off, so the drop snaps as
    // well as connects.
    EXPECT_EQ(print->get_anchor_position("top_connection"), start->get_anchor_position("bottom_connection"));

    // Pressing the placed piece takes it off again, with the offset kept while it moves.
    ed.run.frames(1);
    // Grabs the piece 5 pixels in from its corner. The press alone breaks the link, and the offset
    // is kept, so a release at (400, 400) leaves the corner at (395, 395), where there is nothing
    // near enough to connect to.
    const Vector2 grab = print->get_position() + Vector2(5, 5);
    mouse.button(true, grab);
    EXPECT_EQ(start->bottom_connection, nullptr);
    mouse.move(Vector2(400, 400));
    mouse.button(false, Vector2(400, 400));
    EXPECT_EQ(print->get_position(), Vector2(395, 395));
    EXPECT_EQ(print->top_connection, nullptr);
}

}  // namespace
}  // namespace pello
