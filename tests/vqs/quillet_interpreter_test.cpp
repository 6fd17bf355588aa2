// The Quillet interpreter on the program text the visual compiler writes: values, control
// flow, game objects, and how failures stop a run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node_2d.h"
#include "engine/ui/rich_text_label.h"
#include "game/scenes/menus/visual_quillet/quillet.h"
#include "game/scenes/menus/visual_quillet/quillet_interpreter.h"
#include "tests/vqs/vqs_editor.h"

namespace pello {
namespace {

// An interpreter whose printed lines are collected.
struct Program {
    QuilletInterpreter q;
    std::vector<std::string> out;
    Program() {
        // The callback keeps `this`, so a Program has to stay at the address where it was built.
        // Each view is copied into a string, because the text behind it need not outlast the call.
        q.set_output([this](std::string_view s) { out.emplace_back(s); });
    }
    // Parses first, binds `self` second and runs last. A false result can come from the parse or
    // from the run, so tests that must tell the two apart call the interpreter directly. `out` is
    // not cleared here, so a second call on the same Program would add to the lines of the first.
    bool go(const std::string& text, Object* self = nullptr) {
        if (!q.interpret(text)) return false;
        if (self) q.set_object_variable("self", self);
        return q.execute();
    }
};

// One program through most of the command set. `n` is 3 and `twice` makes it 6, so `n > 5` prints
// big and `n < 5` skips its body. The loop counts `i` from 3 and prints after subtracting, giving
// 2, 1, 0. The vector starts as (1.5, 2) and adding 6 to x gives 7.5.
TEST(QuilletInterpreter, RunsWhatTheCompilerWrites) {
    Program r;
    // The function body is passed over until `call twice`. Had it run where it stands, `n` would
    // not exist yet and the run would fail. The blank line under the first `if` belongs to the
    // text the compiler writes and must be accepted. The loop's label stands above its `calc`, so
    // the condition is worked out again on every round.
    ASSERT_TRUE(r.go("function twice\n"
                     "\tcalc n n * 2\n"
                     "return\n"
                     "string-literal greeting hello world\n"
                     "print greeting\n"
                     "calc n 3\n"
                     "call twice\n"
                     "print n\n"
                     "calc auto_variable#1 n > 5\n"
                     "if auto_variable#1\n"
                     "\n"
                     "\tprint big.S\n"
                     "end\n"
                     "calc auto_variable#2 n < 5\n"
                     "if auto_variable#2\n"
                     "\tprint small.S\n"
                     "end\n"
                     "calc i 3\n"
                     "label auto_variable#4\n"
                     "calc auto_variable#3 i > 0\n"
                     "if auto_variable#3\n"
                     "\tsub i i 1\n"
                     "\tprint i\n"
                     "goto auto_variable#4\n"
                     "end\n"
                     "hc-vec2-new U1 1.5 2\n"
                     "hc-vec2-get U1.x U1 x.S\n"
                     "hc-vec2-get U1.y U1 y.S\n"
                     "calc U1.x U1.x + n\n"
                     "hc-vec2-set U1.x U1 x.S\n"
                     "hc-vec2-set U1.y U1 y.S\n"
                     "print U1\n"
                     "exit!\n"
                     "print never.S\n"));
    // `never` is missing from the list because `exit!` ends the run before the last line.
    EXPECT_EQ(r.out, (std::vector<std::string>{"hello world", "6", "big", "2", "1", "0", "(7.5, 2)"}));
}

// Each expression is assigned to `v` and printed, so both the value and its printed form are
// checked. Examples: `a.b#1 - -1` is 4 + 1, which also shows that dots and `#` belong to names,
// and `7 / 2` stays 3.5 instead of being cut to a whole number. Adding a number to text joins
// them, and 4 is written without decimals: word4.
TEST(QuilletInterpreter, Expressions) {
    struct Case {
        const char* expression;
        const char* printed;
    };
    const Case cases[] = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"-(2 - 5) % 2", "1"},
        {"7 / 2", "3.5"},
        {"a.b#1 - -1", "5"},
        {"1 < 2 and not 2 <= 1", "true"},
        {"1 > 2 || !(3 >= 3)", "false"},
        {"2 == 2.0 && 2 != 3", "true"},
        {"word.S + a.b#1", "word4"},
        {"word.S == word.S", "true"},
        {"0 or empty", "false"},
    };
    for (const Case& c : cases) {
        // A new Program for each case keeps `out` down to the single line of that case.
        Program r;
        const std::string program =
            std::string("calc a.b#1 4\nstring-literal empty\ncalc v ") + c.expression + "\nprint v\n";
        ASSERT_TRUE(r.go(program)) << c.expression;
        EXPECT_EQ(r.out, std::vector<std::string>{c.printed}) << c.expression;
    }
}

// Follows the text of a move piece. The position is fetched as a vector, its parts are unpacked
// into variables of their own, y becomes 20 + 5, and both parts are written back before the vector
// is passed to `set_position`. Without the write-back the call would pass the old position;
// without the last call the node would not move.
TEST(QuilletInterpreter, MovesSelfThroughItsPosition) {
    Node2D self;
    self.set_position(Vector2(10, 20));
    Program r;
    ASSERT_TRUE(r.go("calc auto_variable#2 5\n"
                     "hc-call-set auto_variable#1 self get_position.S\n"
                     "hc-vec2-get auto_variable#1.x auto_variable#1 x.S\n"
                     "hc-vec2-get auto_variable#1.y auto_variable#1 y.S\n"
                     "calc auto_variable#1.y auto_variable#1.y + auto_variable#2\n"
                     "hc-vec2-set auto_variable#1.x auto_variable#1 x.S\n"
                     "hc-vec2-set auto_variable#1.y auto_variable#1 y.S\n"
                     "hc-call self set_position.S auto_variable#1\n",
                     &self));
    EXPECT_EQ(self.get_position(), Vector2(10, 25));
}

// `auto_variable#1` is both the loop condition and the child index. It starts at the child count,
// 3, and is lowered before use, so the children are visited from index 2 down to 0. At 0 the `if`
// fails and the loop ends.
TEST(QuilletInterpreter, RepeatsOverChildren) {
    Node parent;
    std::vector<Node*> children;
    for (int i = 0; i < 3; ++i) children.push_back(parent.add_child<Node>());
    Program r;
    ASSERT_TRUE(r.go("hc-call-set auto_variable#1 self get_child_count.S\n"
                     "label auto_variable#2\n"
                     "if auto_variable#1\n"
                     "sub auto_variable#1 auto_variable#1 1\n"
                     "print auto_variable#1\n"
                     "hc-call-set child self get_child.S auto_variable#1\n"
                     "\thc-call child add_to_group.S seen.S\n"
                     "goto auto_variable#2\n"
                     "end\n",
                     &parent));
    EXPECT_EQ(r.out, (std::vector<std::string>{"2", "1", "0"}));
    // The group is checked on the real nodes, since the printed indexes alone would not prove that
    // `get_child` returned the right child each time.
    for (Node* c : children) EXPECT_TRUE(c->is_in_group("seen"));
}

// `duplicate` gives a copy without a parent, and the program has to add it through `get_parent`.
// The first copy is added and the second, `spare`, is not, so the parent ends with two children:
// the original and one copy.
TEST(QuilletInterpreter, DuplicateAddsARealCopyBesideTheOriginal) {
    Node parent;
    auto* self = parent.add_child<Node2D>();
    self->set_position(Vector2(3, 4));
    self->add_child<Node>();
    Program r;
    ASSERT_TRUE(r.go("hc-call-set copy self duplicate.S\n"
                     "hc-call-set auto_variable#1 self get_parent.S\n"
                     "hc-call auto_variable#1 add_child.S copy\n"
                     "hc-call-set spare self duplicate.S\n",
                     self));
    ASSERT_EQ(parent.get_child_count(), 2);
    // The cast fails if the copy was made as a plain Node, so it checks the type as well as the
    // place. Index 1 is right because a new child goes behind the existing ones.
    auto* copy = dynamic_cast<Node2D*>(parent.get_child(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, self);
    EXPECT_EQ(copy->get_position(), Vector2(3, 4));
    EXPECT_EQ(copy->get_child_count(), 1);
    EXPECT_EQ(parent.get_child_count(), 2) << "a copy never added stays the interpreter's own";
}

TEST(QuilletInterpreter, FailuresStopTheRunAndNameTheLine) {
    struct Case {
        const char* program;
        // Whether `interpret` accepts the text. Unknown commands and unmatched `if` or `end` are
        // found there, before any line runs. Faulty expressions, missing labels, missing functions
        // and wrong values are found when their line is reached.
        bool parses;
        // Part of the expected message. Lines count from 1, and the quoted text leaves out the
        // indentation, as in `'end'` for a line written with a tab.
        const char* line;
        const char* message;
    };
    // Typed by hand or pasted, an expression cannot nest deep enough to run the stack out.
    const std::string deep = "calc x " + std::string(100000, '(') + "1" + std::string(100000, ')') + "\n";
    // A row of minus signs nests like brackets do, one level for each sign, so it has to meet the
    // same limit.
    const std::string negated = "calc x " + std::string(100000, '-') + "1\n";
    // The first two entries borrow their text from `deep` and `negated`, so both strings must
    // outlive this table.
    const Case cases[] = {
        {deep.c_str(), true, "line 1", "nests deeper than 256"},
        {negated.c_str(), true, "line 1", "nests deeper than 256"},
        {"print 1\nprint missing\nprint 2\n", true, "line 2 'print missing'", "unknown variable 'missing'"},
        {"calc x 1 +\nprint 2\n", true, "line 1", "ends too soon"},
        {"calc x (1\n", true, "line 1", "missing ')'"},
        {"calc x 1 / 0\n", true, "line 1", "division by zero"},
        {"label top\ngoto top\n", true, "line 2 'goto top'", "without ending"},
        {"goto nowhere\n", true, "line 1", "no label 'nowhere'"},
        {"call nothing\n", true, "line 1", "no function 'nothing'"},
        {"function f\ncall f\nreturn\ncall f\n", true, "line 2", "nested deeper"},
        {"print 1\njump 3\n", false, "line 2 'jump 3'", "unknown command 'jump'"},
        {"calc x 1\n\tend\n", false, "line 2 'end'", "'end' without 'if'"},
        {"if x\nprint 1\n", false, "line 1", "'if' without 'end'"},
        {"calc x 1\nhc-call x queue_free.S\n", true, "line 2", "does not hold a game object"},
    };
    for (const Case& c : cases) {
        Program r;
        LogCapture log;
        QuilletInterpreter& q = r.q;
        EXPECT_EQ(q.interpret(c.program), c.parses) << c.program;
        // `execute` is called even after a failed parse. It must refuse to run, and the count
        // below shows that it adds no second error of its own.
        EXPECT_FALSE(q.execute()) << c.program;
        // This has to be an ASSERT, because the checks below read the first log entry.
        ASSERT_EQ(log.error_count(), 1) << c.program;
        EXPECT_NE(log.lines()[0].text.find(c.line), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find(c.message), std::string::npos) << log.lines()[0].text;
        EXPECT_TRUE(r.out.empty() || r.out == std::vector<std::string>{"1"}) << "nothing runs past the failure";
    }
}

// Two failures that depend on the object, not on the program text: an operation its class does not
// offer, and an object that is gone by the time the line runs.
TEST(QuilletInterpreter, OperationsTheObjectLacksOrAFreedObjectFail) {
    Node plain;
    Program r;
    LogCapture log;
    EXPECT_FALSE(r.go("hc-call-set p self get_position.S\n", &plain));
    EXPECT_TRUE(log.contains("line 1")) << "a plain Node has no position";
    EXPECT_TRUE(log.contains("no operation 'get_position'"));

    // The first half left an error in the log, and the count below must cover only the second
    // half.
    log.clear();
    auto gone = std::make_unique<Node2D>();
    ASSERT_TRUE(r.q.interpret("print 1\nhc-call self set_position.S 0\n"));
    r.q.set_object_variable("self", gone.get());
    gone.reset();
    EXPECT_FALSE(r.q.execute());
    ASSERT_EQ(log.error_count(), 1);
    EXPECT_TRUE(log.contains("line 2"));
    EXPECT_TRUE(log.contains("the object in 'self' has been freed"));
}

// Loops that would use up memory long before a count of commands stopped them. `self` has one
// child, so each duplicate counts as two nodes and about 1000 rounds reach 2000. The text starts
// at 2 bytes and doubles, so 20 rounds already make 2 MiB and 30 rounds would make 2 GiB.
TEST(QuilletInterpreter, LimitsStopWhatWouldTakeTheGameDown) {
    struct Case {
        const char* program;
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        // Duplicating a node in a loop: the copies' nodes are counted, children included.
        {"label top\nhc-call-set c self duplicate.S\ngoto top\n", "line 2", "more than 2000 nodes"},
        // Text doubling in a loop.
        {"string-literal s ab\nlabel top\ncalc s s + s\ngoto top\n", "line 3", "bytes of text"},
    };
    for (const Case& c : cases) {
        Node parent;
        auto* self = parent.add_child<Node2D>();
        self->add_child<Node>();
        Program r;
        LogCapture log;
        EXPECT_FALSE(r.go(c.program, self)) << c.program;
        ASSERT_EQ(log.error_count(), 1) << c.program;
        EXPECT_TRUE(log.contains(c.line)) << log.lines()[0].text;
        EXPECT_TRUE(log.contains(c.message)) << log.lines()[0].text;
    }
}

// Adding a node below itself would close a ring that no walk up or down the tree could leave. The
// second case shows that the check looks beyond the direct parent: `inner` is the copy's child,
// and the copy is then added under it.
TEST(QuilletInterpreter, ACopyCannotBecomeItsOwnChildOrItsChildsChild) {
    const std::pair<const char*, const char*> cases[] = {
        {"hc-call-set c self duplicate.S\nhc-call c add_child.S c\n", "line 2"},
        {"hc-call-set c self duplicate.S\nhc-call-set inner c get_child.S 0\nhc-call inner add_child.S c\n", "line 3"},
    };
    for (const auto& [program, line] : cases) {
        Node parent;
        auto* self = parent.add_child<Node2D>();
        self->add_child<Node>();
        Program r;
        LogCapture log;
        EXPECT_FALSE(r.go(program, self)) << program;
        EXPECT_TRUE(log.contains("cannot become a child of itself")) << program;
        EXPECT_TRUE(log.contains(line)) << program;
    }
}

TEST(QuilletInterpreter, RunsInSlicesUntilStopped) {
    Program r;
    // With 0 the interpreter keeps no count of commands across slices, so the endless loop below
    // can only be ended by `stop`.
    r.q.set_limits({.steps_per_run = 0});
    ASSERT_TRUE(r.q.interpret("calc n 0\nlabel top\ncalc n n + 1\ngoto top\n"));
    ASSERT_TRUE(r.q.begin());
    ASSERT_TRUE(r.q.resume_steps(10));
    EXPECT_TRUE(r.q.running());
    EXPECT_EQ(r.q.get_variable("n")->as_real(), 4) << "10 commands: calc, then 3 rounds of three";
    // True from a resume call means that no error occurred, not that the program is finished.
    // `running()` answers that.
    ASSERT_TRUE(r.q.resume(0.001));
    EXPECT_TRUE(r.q.running()) << "an endless loop only uses up its slice";
    r.q.stop();
    EXPECT_FALSE(r.q.running());
    const double n = r.q.get_variable("n")->as_real();
    // Resuming after `stop` is no error. It returns true and leaves the variables as they were.
    ASSERT_TRUE(r.q.resume(0.001));
    EXPECT_EQ(r.q.get_variable("n")->as_real(), n) << "a stopped program runs no more";
    // `execute` starts the loaded program afresh without another `interpret`. As it does not
    // return between slices, it applies a limit of 1000000 commands even though the limit was set
    // to 0.
    EXPECT_FALSE(r.q.execute()) << "a whole run in one call ends even without a count of its own";
    EXPECT_NE(r.q.last_error().find("ran 1000000 commands"), std::string::npos) << r.q.last_error();

    // A suspended program sits out its slices, then goes on where it was.
    ASSERT_TRUE(r.q.interpret("print 1\nprint 2\n"));
    ASSERT_TRUE(r.q.begin());
    // The count is in slices, not commands. 100 commands would be enough for both prints, yet the
    // first two calls run nothing and the third runs the whole program.
    r.q.suspend(2);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(r.q.resume_steps(100));
    EXPECT_TRUE(r.out.empty());
    ASSERT_TRUE(r.q.resume_steps(100));
    EXPECT_EQ(r.out, (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(r.q.running());
}

TEST(QuilletInterpreter, TheEditorsProgramGoesOnUntilStopped) {
    Quillet quillet;
    ASSERT_TRUE(quillet.interpret("label top\ngoto top\n"));
    ASSERT_TRUE(quillet.begin());
    // `resume_steps` belongs to the interpreter and not to the Quillet node, so the test reaches
    // for the backend to drive the program without frames.
    auto* interpreter = dynamic_cast<QuilletInterpreter*>(quillet.backend());
    ASSERT_TRUE(interpreter);
    // More commands than the interpreter's own budget in one call. It passes only if `begin` on
    // the node has lifted that limit.
    ASSERT_TRUE(interpreter->resume_steps(QuilletInterpreter::STEP_BUDGET + 10));
    EXPECT_TRUE(quillet.running()) << "no count of commands ends a program the editor runs";
    quillet.stop();
    EXPECT_FALSE(quillet.running());
}

// Goes from pieces through the compiler to the interpreter and back to the status line. The first
// run computes 6 * 7 and prints 42. The second breaks the same piece and checks that the error
// leads back to it.
TEST(QuilletInterpreter, EditorRunRunsTheProgram) {
    testing::VqsEditor ed;
    auto* quillet = ed.main->get_node_as<Quillet>("Quillet");
    ASSERT_TRUE(quillet->has_backend()) << "the interpreter is built in";
    VqsPiece* start = ed.piece("start");
    VqsPiece* set = ed.piece("set", {}, {"n", "6 * 7"});
    testing::VqsEditor::attach(start, set);
    testing::VqsEditor::attach(set, ed.piece("print", {}, {"n"}));
    LogCapture log;
    ed.main->run_pressed();
    EXPECT_EQ(log.error_count(), 0);
    bool printed = false;
    // The whole log is searched, as the run may write other lines besides the printed one.
    for (const LogCapture::Line& l : log.lines()) printed = printed || l.text == "42";
    EXPECT_TRUE(printed);
    EXPECT_EQ(ed.main->get_node_as<Label>("UI/Status")->get_text(), "The program ran.");

    // A program that stops at an error says where, not that it never ran.
    set->line_edits[1]->set_text("n +");
    ed.main->run_pressed();
    const std::string status = ed.main->get_node_as<Label>("UI/Status")->get_text();
    EXPECT_EQ(status.rfind("The program stopped at an error: line ", 0), 0u) << status;
    EXPECT_NE(status.find("calc n n +"), std::string::npos) << status;
    EXPECT_NE(status.find("in the piece Set variable"), std::string::npos) << status;
    EXPECT_EQ(set->get_modulate(), Color(1, 0.4f, 0.4f, 1)) << "the failing piece is tinted";
}

// The condition is the constant 1, so the loop cannot end by itself. `run_pressed` must return
// while the program is still going, and the frames then carry it on.
TEST(QuilletInterpreter, EditorRunsAnEndlessLoopAcrossFramesUntilStop) {
    testing::VqsEditor ed;
    VqsPiece* start = ed.piece("start");
    VqsPiece* loop = ed.piece("loop", {}, {"1"});
    testing::VqsEditor::attach(start, loop);
    // The last argument attaches the piece inside the loop's body instead of after the loop.
    testing::VqsEditor::attach(loop, ed.piece("print", {}, {"tick.S"}), true);
    ed.main->run_pressed();
    auto* quillet = ed.main->get_node_as<Quillet>("Quillet");
    EXPECT_TRUE(quillet->running());
    EXPECT_EQ(ed.main->get_node_as<Label>("UI/Status")->get_text(), "The program is running.");
    ed.run.step(3);
    EXPECT_TRUE(quillet->running()) << "the frames go on while the loop runs";
    ed.main->stop_pressed();
    EXPECT_FALSE(quillet->running());
    EXPECT_EQ(ed.main->get_node_as<Label>("UI/Status")->get_text(), "The program was stopped.");
    EXPECT_NE(ed.main->get_node_as<RichTextLabel>("UI/Output/Text")->get_text().find("tick"), std::string::npos);
}

}  // namespace
}  // namespace pello
