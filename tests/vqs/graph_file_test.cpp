// Saved script graphs: what the editor writes it reads back as the same program, and a bad
// file is refused naming the file and the place, with the graph in the editor left whole.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/file_access.h"
#include "game/scenes/menus/visual_quillet/vqs_graph_file.h"
#include "tests/vqs/vqs_editor.h"

namespace pello {
namespace {

// Gives each test an empty directory of its own, named after the test, and points PELLO_USER_DIR
// at it while the test runs. Also holds the sample graph and the compile helper that the tests
// compare by.
class GraphFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::path(PELLO_TEST_TMP) / "graph_user" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Removing comes first, so files left by an earlier run cannot affect this one; creating
        // then makes the missing parent directories too.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        setenv("PELLO_USER_DIR", dir_.c_str(), 1);
    }
    // The variable belongs to the whole process and would otherwise carry over into later tests.
    void TearDown() override { unsetenv("PELLO_USER_DIR"); }

    // A start piece, a loop holding a print with an extra call argument, then a text piece.
    static void build(testing::VqsEditor& ed) {
        // Only the start piece gets a position, since attach places the others.
        VqsPiece* start = ed.piece("start", {40, 30});
        VqsPiece* loop = ed.piece("loop", {}, {"n < 3"});
        testing::VqsEditor::attach(start, loop);
        VqsPiece* set = ed.piece("set", {}, {"n", "n + 1"});
        // The last argument, true, puts the piece inside the loop instead of below it.
        testing::VqsEditor::attach(loop, set, true);
        VqsPiece* call = ed.piece("hc-call", {}, {"self", "hide", "1"});
        testing::VqsEditor::attach(set, call);
        // On failure this leaves only build, not the calling test, and it compiles only because
        // build returns void.
        ASSERT_TRUE(call->add_extra_field());
        // The new field is appended to line_edits, so back() is the extra argument just added.
        call->line_edits.back()->set_text("2");
        // The quotes need escaping in JSON and the brackets must survive as plain text, so this
        // field tests both on the way out and back.
        testing::VqsEditor::attach(loop, ed.piece("string", {}, {"word", "a [quoted] \"text\""}));
    }

    // Sets the compiler's id back to 0 before compiling, so that the sources of two equal graphs
    // can be compared as text.
    static std::string compiled(testing::VqsEditor& ed) {
        ed.compiler()->id = 0;
        ed.compiler()->compile_only(false);
        return ed.compiler()->source_code;
    }

    std::filesystem::path dir_;
};

TEST_F(GraphFileTest, SavedGraphOpensAsTheSameProgram) {
    const std::string path = "user://scripts/round.json";
    std::string first;
    std::string text;
    {
        // The block destroys this editor before the next one is built, so the reopened graph can
        // come only from the file.
        testing::VqsEditor ed;
        build(ed);
        first = compiled(ed);
        ASSERT_TRUE(ed.main->save_graph(path));
        text = *read_file(path);
    }
    EXPECT_NE(text.find("\"format\": \"pello-script-graph\""), std::string::npos) << text;
    testing::VqsEditor ed;
    // A stray piece that opening must remove. The saved graph has five pieces (start, loop, set,
    // hc-call, string), so merging would give six.
    ed.piece("print", {0, 0}, {"left.S"});
    ASSERT_TRUE(ed.main->open_graph(path)) << ed.main->get_node_as<Label>("UI/Status")->get_text();
    EXPECT_EQ(ed.compiler()->graph_pieces().size(), 5u) << "opening replaces the graph";
    EXPECT_EQ(compiled(ed), first);
    ASSERT_TRUE(ed.main->save_graph(path));
    EXPECT_EQ(*read_file(path), text) << "written again, byte for byte";
}

TEST_F(GraphFileTest, BadFilesAreRefusedNamingThePlace) {
    struct Case {
        const char* text;
        const char* place;
    };
    // Apart from the wrong top-level value, each text is broken in one respect, and place is the
    // part of the status that points to it: a line number for broken JSON, otherwise a path such
    // as pieces[0].below with an index counted from 0. In the circle case piece 0 has 1 below it
    // and piece 1 has 0 below it.
    const Case cases[] = {
        {"{\"format\": \"pello-script-graph\",\n \"version\": 1, \"pieces\": [}", ":2:"},
        {"[]", "the top"},
        {"{\"format\": \"level\", \"version\": 1, \"pieces\": []}", "format"},
        {"{\"format\": \"pello-script-graph\", \"version\": 9, \"pieces\": []}", "version 9 was written by a newer game"},
        {"{\"format\": \"pello-script-graph\", \"version\": 1, \"pieces\": [{\"type\": \"jump\", \"position\": [0, 0]}]}",
         "pieces[0].type: no piece of type \"jump\""},
        {"{\"format\": \"pello-script-graph\", \"version\": 1, \"pieces\": [{\"type\": \"print\", \"position\": [0]}]}",
         "pieces[0].position"},
        {"{\"format\": \"pello-script-graph\", \"version\": 1, \"pieces\": [{\"type\": \"print\", \"position\": [0, 0], "
         "\"fields\": [3]}]}",
         "pieces[0].fields[0]"},
        {"{\"format\": \"pello-script-graph\", \"version\": 1, \"pieces\": [{\"type\": \"print\", \"position\": [0, 0], "
         "\"below\": 4}]}",
         "pieces[0].below"},
        {"{\"format\": \"pello-script-graph\", \"version\": 1, \"pieces\": [{\"type\": \"print\", \"position\": [0, 0], "
         "\"below\": 1}, {\"type\": \"print\", \"position\": [0, 0], \"below\": 0}]}",
         "in a circle"},
        {"{\"format\": \"pello-script-graph\", \"version\": 1, \"pieces\": [{\"type\": \"print\", \"position\": [0, 0], "
         "\"below\": 1}, {\"type\": \"start\", \"position\": [0, 0]}]}",
         "pieces[0].below: piece 1 starts a chain"},
        {"{\"format\": \"pello-script-graph\", \"version\": 1, \"pieces\": [{\"type\": \"print\", \"position\": [0, 0], "
         "\"inner\": 1}, {\"type\": \"print\", \"position\": [0, 0]}]}",
         "pieces[0].inner: only a holster"},
    };
    testing::VqsEditor ed;
    build(ed);
    // Compiled once before the loop. Every refused file must leave a graph that compiles to this
    // same text, so a file has to be checked in full before the current graph is given up.
    const std::string before = compiled(ed);
    const std::string path = "user://scripts/bad.json";
    for (const Case& c : cases) {
        ASSERT_TRUE(write_file_atomic(path, c.text));
        EXPECT_FALSE(ed.main->open_graph(path)) << c.text;
        const std::string status = ed.main->get_node_as<Label>("UI/Status")->get_text();
        EXPECT_NE(status.find("bad.json"), std::string::npos) << status;
        EXPECT_NE(status.find(c.place), std::string::npos) << status;
        EXPECT_EQ(compiled(ed), before) << "the graph in the editor stays as it was";
    }
}

}  // namespace
}  // namespace pello

namespace pello {
namespace {

// Sends the press and the release through the tree, as a real keystroke would arrive, then runs
// one step before the test looks at the result.
void ctrl_key(testing::VqsEditor& ed, Key key, bool shift = false) {
    KeyModifiers mods;
    mods.ctrl = true;
    mods.shift = shift;
    for (bool pressed : {true, false}) {
        InputEvent e = InputEvent::make_key(key, pressed, mods);
        ed.run.tree.input_event(e);
    }
    ed.run.step(1);
}

// Unlike compiled in the fixture above, this leaves the compiler's id as it is; a test that needs
// a fixed id sets it first.
std::string program(testing::VqsEditor& ed) {
    ed.compiler()->compile_only(false);
    return ed.compiler()->source_code;
}

TEST(GraphEdits, UndoAndRedoStepThroughEdits) {
    testing::VqsEditor ed;
    VqsPiece* start = ed.piece("start", {40, 30});
    VqsPiece* print = ed.piece("print", {}, {"1"});
    testing::VqsEditor::attach(start, print);
    ed.run.step(1);
    // Typing is one step, however many keys it takes.
    print->line_edits[0]->set_text("12");
    ed.run.step(1);
    print->line_edits[0]->set_text("123");
    ed.run.step(1);
    testing::VqsEditor::attach(print, ed.piece("exit"));
    ed.run.step(1);
    const std::string last = program(ed);
    EXPECT_EQ(last, "print 123\nexit!\n");

    // The history is "print 1", "print 123", then the added exit. The first undo takes off the
    // exit and the second goes straight back to 1, past the "12" in between. Ctrl+Y and
    // Ctrl+Shift+Z each redo one step.
    ctrl_key(ed, Key::Z);
    EXPECT_EQ(program(ed), "print 123\n");
    ctrl_key(ed, Key::Z);
    EXPECT_EQ(program(ed), "print 1\n");
    ctrl_key(ed, Key::Y);
    EXPECT_EQ(program(ed), "print 123\n");
    ctrl_key(ed, Key::Z, true);
    EXPECT_EQ(program(ed), last);
    EXPECT_FALSE(ed.main->redo()) << "nothing left to redo";
}

TEST(GraphEdits, CopyAndPasteAChain) {
    testing::VqsEditor ed;
    VqsPiece* start = ed.piece("start", {40, 30});
    VqsPiece* loop = ed.piece("loop", {}, {"n < 2"});
    testing::VqsEditor::attach(start, loop);
    testing::VqsEditor::attach(loop, ed.piece("set", {}, {"n", "n + 1"}), true);
    testing::VqsEditor::attach(loop, ed.piece("print", {}, {"n"}));
    ed.run.step(1);
    // Copies the loop with the set piece inside it and the print piece below, but not the start
    // above: three pieces added to four make the seven checked below.
    ASSERT_TRUE(ed.main->copy_chain(loop));
    ASSERT_TRUE(ed.main->paste_chain({300, 200}));
    std::vector<VqsPiece*> all = ed.compiler()->graph_pieces();
    ASSERT_EQ(all.size(), 7u) << "the loop, what it holds and what hangs below it";
    // Pasted pieces are listed after the four originals, with the head of the chain first.
    VqsPiece* copy = all[4];
    EXPECT_EQ(copy->json_data.type, "loop");
    EXPECT_EQ(copy->get_position(), Vector2(300, 200));
    EXPECT_EQ(copy->top_connection, nullptr);
    ASSERT_TRUE(copy->inner_connection && copy->bottom_connection);
    EXPECT_EQ(copy->inner_connection->line_edits[1]->get_text(), "n + 1");
    EXPECT_EQ(copy->bottom_connection->json_data.type, "print");
    // Hung below the start in place of the original, the copy compiles as the original did.
    loop->delete_self(true);
    ed.run.step(1);
    testing::VqsEditor::attach(start, copy);
    ed.compiler()->id = 0;
    const std::string pasted = program(ed);
    // The tab shows that the set piece is still compiled as the body of the loop.
    EXPECT_NE(pasted.find("\tcalc n n + 1\n"), std::string::npos) << pasted;
    EXPECT_NE(pasted.find("print n\n"), std::string::npos) << pasted;
}

}  // namespace
}  // namespace pello
