// The compiler's program text for small graphs, its unique names, its failures, and the
// hand-over to the interpreter.

#include <gtest/gtest.h>

#include "engine/ui/rich_text_label.h"
#include "game/scenes/menus/visual_quillet/quillet.h"
#include "game/scenes/menus/visual_quillet/vqs_piece_placer.h"
#include "tests/vqs/vqs_editor.h"

namespace pello {
namespace {

using testing::VqsEditor;
using Outcome = VisualCompiler::Outcome;

// Records what the editor hands over.
struct FakeBackend : QuilletBackend {
    // The backend is handed over to the Quillet node, which then owns it. Results therefore go out
    // through pointers to the test's own variables, which must be alive whenever a program is
    // handed over.
    std::string* text;
    Object** self;
    FakeBackend(std::string* t, Object** s) : text(t), self(s) {}
    bool interpret(std::string_view t) override {
        *text = std::string(t);
        return true;
    }
    // Accepts every name, as a refusal might count as a failed hand-over, but keeps only the
    // object bound to `self`.
    bool set_object_variable(std::string_view name, Object* object) override {
        if (name == "self") *self = object;
        return true;
    }
    // Reports success without running anything, so even an endless program can be compiled in a
    // test.
    bool execute() override { return true; }
};

// The condition is computed into a variable of its own first, because the `if` line takes a name
// and not an expression. The second compilation draws #2 where the first drew #1, and leaves out
// the two debug lines.
TEST(VisualCompiler, IfHoldingPrintInDebugMode) {
    VqsEditor ed;
    VqsPiece* start = ed.piece("start", Vector2(20, 20));
    VqsPiece* cond = ed.piece("if", {}, {"a > 1"});
    VqsEditor::attach(start, cond);
    VqsEditor::attach(cond, ed.piece("print", {}, {"a"}), true);
    ed.compiler()->compile(true);
    EXPECT_EQ(ed.compiler()->source_code,
              "debug-cmds\ndebug-all\ncalc auto_variable#1 a > 1\nif auto_variable#1\n\n\tprint a\nend\n");
    ed.compiler()->compile(false);
    EXPECT_EQ(ed.compiler()->source_code, "calc auto_variable#2 a > 1\nif auto_variable#2\n\n\tprint a\nend\n")
        << "unique names keep counting across compilations";
}

// The order in which names are drawn differs from the order in which they are written: the
// condition takes #1 and the label #2, though the label's line comes first. The label has to stand
// above the `calc`, or `goto` would repeat the body without testing the condition again.
TEST(VisualCompiler, LoopDrawsTheConditionNameBeforeTheLabelName) {
    VqsEditor ed;
    VqsPiece* start = ed.piece("start");
    VqsPiece* loop = ed.piece("loop", {}, {"n"});
    VqsEditor::attach(start, loop);
    VqsEditor::attach(loop, ed.piece("exit"), true);
    ed.compiler()->compile();
    EXPECT_EQ(ed.compiler()->source_code,
              "label auto_variable#2\ncalc auto_variable#1 n\nif auto_variable#1\n\texit!\ngoto auto_variable#2\nend\n");
}

// The start piece is made first, yet its chain is written last, after both functions. Each
// function's chain is indented and closed with `return`. Function names gain `.S` in the text,
// while the print field stays as typed.
TEST(VisualCompiler, FunctionsComeFirstInGraphOrderAndEndTheirChain) {
    VqsEditor ed;
    VqsPiece* start = ed.piece("start", Vector2(0, 0));
    VqsEditor::attach(start, ed.piece("call", {}, {"jump"}));
    VqsPiece* fn = ed.piece("function", Vector2(400, 0), {"jump"});
    VqsEditor::attach(fn, ed.piece("print", {}, {"hop"}));
    VqsPiece* nested = ed.piece("function", Vector2(0, 300), {"land"});
    VqsEditor::attach(nested, ed.piece("exit"));
    ed.compiler()->compile();
    EXPECT_EQ(ed.compiler()->source_code,
              "function jump.S\n\tprint hop\nreturn\nfunction land.S\n\texit!\nreturn\ncall jump.S\n");
}

struct PieceLines {
    const char* type;
    // The input fields from first to last, as the piece shows them.
    std::vector<std::string> fields;
    const char* lines;
};

// Each case gets a new editor, so unique names begin at #1 again and the expected text does not
// depend on the order of the table.
TEST(VisualCompiler, LinesOfEachPieceType) {
    // Creating a vector also reads its parts back into `v.x` and `v.y`, so expressions can use
    // them; `update-vector` writes them the other way. `get-pos` uses `out` twice, first for the
    // whole vector and then for the chosen part. `move-pos` works out its amount before fetching
    // the position, yet the amount is #2, since the vector's name is drawn first.
    const PieceLines cases[] = {
        {"set", {"speed", "speed * 2"}, "calc speed speed * 2\n"},
        {"create-vector", {"v", "1", "2"}, "hc-vec2-new v 1 2\nhc-vec2-get v.x v x.S\nhc-vec2-get v.y v y.S\n"},
        {"unwrap-vector", {"v"}, "hc-vec2-get v.x v x.S\nhc-vec2-get v.y v y.S\n"},
        {"update-vector", {"v"}, "hc-vec2-set v.x v x.S\nhc-vec2-set v.y v y.S\n"},
        {"get-pos", {"self", "y", "out"}, "hc-call-set out self get_position.S\nhc-vec2-get out out y.S\n"},
        {"set-pos", {"self", "y", "40"},
         "hc-call-set auto_variable#1 self get_position.S\nhc-vec2-get auto_variable#1.x auto_variable#1 x.S\n"
         "hc-vec2-get auto_variable#1.y auto_variable#1 y.S\ncalc auto_variable#1.y 40\n"
         "hc-vec2-set auto_variable#1.x auto_variable#1 x.S\nhc-vec2-set auto_variable#1.y auto_variable#1 y.S\n"
         "hc-call self set_position.S auto_variable#1\n"},
        {"move-pos", {"self", "x", "2"},
         "calc auto_variable#2 2\nhc-call-set auto_variable#1 self get_position.S\n"
         "hc-vec2-get auto_variable#1.x auto_variable#1 x.S\nhc-vec2-get auto_variable#1.y auto_variable#1 y.S\n"
         "calc auto_variable#1.x auto_variable#1.x + auto_variable#2\n"
         "hc-vec2-set auto_variable#1.x auto_variable#1 x.S\nhc-vec2-set auto_variable#1.y auto_variable#1 y.S\n"
         "hc-call self set_position.S auto_variable#1\n"},
        {"duplicate", {"self", "copy"},
         "hc-call-set copy self duplicate.S\nhc-call-set auto_variable#1 self get_parent.S\n"
         "hc-call auto_variable#1 add_child.S copy\n"},
        {"remove", {"self"}, "hc-call self queue_free.S\n"},
        {"parent", {"self", "up"}, "hc-call-set up self get_parent.S\n"},
        {"repeat-children", {"kid", "self"},
         "hc-call-set auto_variable#1 self get_child_count.S\nlabel auto_variable#2\nif auto_variable#1\n"
         "sub auto_variable#1 auto_variable#1 1\nprint auto_variable#1\n"
         "hc-call-set kid self get_child.S auto_variable#1\ngoto auto_variable#2\nend\n"},
        {"hc-call", {"self", "hide"}, "hc-call self hide.S\n"},
        {"hc-call-return", {"self", "get_name", "name"}, "hc-call-set name self get_name.S\n"},
        {"string", {"greeting", "hello"}, "string-literal greeting hello\n"},
    };
    for (const PieceLines& c : cases) {
        VqsEditor ed;
        VqsEditor::attach(ed.piece("start"), ed.piece(c.type, {}, c.fields));
        ed.compiler()->compile();
        EXPECT_EQ(ed.compiler()->source_code, c.lines) << c.type;
        // The text alone would not reveal a failed check, because a piece's line is written even
        // when its field is faulty.
        EXPECT_EQ(ed.compiler()->error_flagged, "") << c.type;
    }
}

// Two extra arguments are added, the first left empty and the second set to 3. Each is written
// after a space of its own, so the empty one leaves two spaces between `move.S` and `3`, and no
// error is flagged.
TEST(VisualCompiler, ExtraArgumentsAreWrittenUncheckedEvenWhenEmpty) {
    VqsEditor ed;
    VqsPiece* call = ed.piece("hc-call", {}, {"self", "move"});
    VqsEditor::attach(ed.piece("start"), call);
    for (Node* n : call->get_children())
        if (auto* b = dynamic_cast<Button*>(n)) {
            // Each press adds one argument field. Two presses bring the piece from 2 fields to 4,
            // and the new ones have indexes 2 and 3.
            b->emit_signal("pressed");
            b->emit_signal("pressed");
        }
    ASSERT_EQ(call->line_edits.size(), 4u);
    call->line_edits[3]->set_text("3");
    ed.compiler()->compile();
    EXPECT_EQ(ed.compiler()->source_code, "hc-call self move.S  3\n");
    EXPECT_EQ(ed.compiler()->error_flagged, "");
}

TEST(VisualCompiler, FailedCheckStopsAtTheNextPieceTintsAndRunsNothing) {
    VqsEditor ed;
    // A marker that no program text would equal, so a backend that was never called can be told
    // from one that was handed empty text.
    std::string handed = "untouched";
    Object* self = nullptr;
    ed.main->get_node_as<Quillet>("Quillet")->set_backend(std::make_unique<FakeBackend>(&handed, &self));
    VqsPiece* start = ed.piece("start");
    VqsPiece* bad = ed.piece("print");  // empty field
    VqsEditor::attach(start, bad);
    VqsEditor::attach(bad, ed.piece("exit"));
    // The line of the faulty piece is still written and the compiler stops before the next one, so
    // `exit!` is missing. The fake backend must not see this partial text.
    EXPECT_EQ(ed.compiler()->compile(), Outcome::FIELD_ERROR);
    EXPECT_EQ(ed.compiler()->source_code, "print \n") << "the piece after the failure is not written";
    EXPECT_EQ(ed.compiler()->error_flagged, "Input field is empty for Print");
    EXPECT_EQ(bad->get_modulate(), Color(1, 0.4f, 0.4f, 1));
    EXPECT_EQ(handed, "untouched");
    ed.main->select(bad, 0);
    EXPECT_EQ(bad->get_modulate(), Color(1, 1, 1, 1)) << "selecting clears the error tint";
}

// The print piece is complete, but a piece that hangs from neither a start piece nor a function is
// no place to begin. The outcome has its own value, apart from that of a field error.
TEST(VisualCompiler, WithoutStartPieceNothingRuns) {
    VqsEditor ed;
    std::string handed = "untouched";
    Object* self = nullptr;
    ed.main->get_node_as<Quillet>("Quillet")->set_backend(std::make_unique<FakeBackend>(&handed, &self));
    ed.piece("print", {}, {"x"});
    EXPECT_EQ(ed.compiler()->compile(), Outcome::NO_START);
    EXPECT_EQ(handed, "untouched");
}

TEST(VisualCompiler, HandsTheProgramOverAndBindsSelfToRun) {
    VqsEditor ed;
    std::string handed;
    Object* self = nullptr;
    VqsEditor::attach(ed.piece("start"), ed.piece("print", {}, {"1"}));
    // Takes out the built-in interpreter, so that the same graph can be tried without a backend
    // first and with the fake one after.
    ed.main->get_node_as<Quillet>("Quillet")->set_backend(nullptr);
    EXPECT_EQ(ed.compiler()->compile(), Outcome::NOT_RUN) << "no interpreter: never reported as run";
    ed.main->run_pressed();
    auto* status = ed.main->get_node_as<Label>("UI/Status");
    EXPECT_EQ(status->get_text(), Quillet::NO_INTERPRETER);

    ed.main->get_node_as<Quillet>("Quillet")->set_backend(std::make_unique<FakeBackend>(&handed, &self));
    EXPECT_EQ(ed.compiler()->compile(true), Outcome::RAN);
    // The backend gets the whole text, including the debug lines at the top.
    EXPECT_EQ(handed, "debug-cmds\ndebug-all\nprint 1\n");
    // `self` is bound to the node at UI/Run, so pieces that name `self` act on that node.
    EXPECT_EQ(self, ed.main->get_node_or_null("UI/Run"));
}

}  // namespace
}  // namespace pello

namespace pello {
namespace {

// A graph written into a scene is built and joined at start, and compiles like a drawn one.
TEST(VisualCompiler, GraphWrittenInASceneCompiles) {
    testing::GameRun run("tests/vqs/sample_graph");
    auto* main = dynamic_cast<VqsPiecePlacer*>(run.tree.get_current_scene());
    ASSERT_NE(main, nullptr);
    // The sample's loop never ends: only the text is looked at here.
    std::string handed;
    Object* self = nullptr;
    // Must come before `compile`, which also runs what it has written.
    main->get_compiler()->interpreter()->set_backend(std::make_unique<FakeBackend>(&handed, &self));
    main->get_compiler()->compile();
    const std::string& text = main->get_compiler()->source_code;
    // Searching backwards from position 0 can match only at the start, so this tests how the text
    // begins. The function calls itself, which the compiler writes out like any other call without
    // following it.
    EXPECT_EQ(text.rfind("function jump.S\n\tcall jump.S\nreturn\ncalc speed 2\nlabel auto_variable#2\n", 0), 0u) << text;
    // Here the amount is #4 and the vector written below is #3. Names are counted across the whole
    // graph, after #1 and #2 went to the loop.
    EXPECT_NE(text.find("if auto_variable#1\n\tprint speed\n\tcalc auto_variable#4 speed\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\thc-call self set_position.S auto_variable#3\ngoto auto_variable#2\nend\nexit!\n"),
              std::string::npos)
        << text;
}

TEST(VisualCompiler, SourcePanelFollowsTheGraphAndLightsThePieceUnderTheMouse) {
    VqsEditor ed;
    VqsPiece* start = ed.piece("start");
    VqsPiece* set = ed.piece("set", {}, {"n", "1"});
    VqsEditor::attach(start, set);
    VqsPiece* print = ed.piece("print", {}, {"n"});
    VqsEditor::attach(set, print);
    auto* panel = ed.main->get_node_as<RichTextLabel>("UI/Source/Text");
    // The panel is brought up to date by a frame, not by the edits themselves, so each change
    // needs a step before the text is read.
    ed.run.step(1);
    EXPECT_EQ(panel->get_text(), "1 calc n 1\n2 print n\n");
    // The counter behind the unique names. If showing the text moved it on, the names in the panel
    // would change from one refresh to the next.
    const int id = ed.compiler()->id;
    set->line_edits[1]->set_text("2 + 3");
    ed.run.step(1);
    EXPECT_EQ(panel->get_text(), "1 calc n 2 + 3\n2 print n\n") << "a changed field shows at once";
    EXPECT_EQ(ed.compiler()->id, id) << "showing the text draws no unique names";

    // Passes the piece directly in place of a mouse position.
    ed.main->refresh_source(print);
    // `get_text` leaves the colour tags out, so the highlight is looked for in the markup. The
    // bracket before the 2 closes the opening tag, which shows that the colour starts exactly at
    // this line.
    EXPECT_NE(panel->get_bbcode().find("]2 print n[/color]"), std::string::npos) << panel->get_bbcode();
    EXPECT_EQ(panel->get_bbcode().find("]1 calc"), std::string::npos) << "only the piece's own lines";
}

}  // namespace
}  // namespace pello
