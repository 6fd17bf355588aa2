/*
 * Runs small scenes through HeadlessRunner inside the test process and compares the exit status,
 * the trace text and the number of physics steps. SetUp registers the node types, makes a tree and
 * writes a scene file; run() then parses an argument list with the real parser and hands the
 * options to a runner working on the fixture's tree, cache and output stream. TestMover turns
 * steps, frames and input into fields that a trace can print. Tree and stream outlive a single
 * run, so a test that runs more than once calls fresh_tree() in between.
 */
#include "engine/platform/headless_runner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/node_2d.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "tests/io/scratch_dirs.h"

namespace pello {
namespace {

// Moves right by `speed` px per physics step and records what the input looked like in it.
class TestMover : public Node2D {
    PELLO_CLASS(TestMover, Node2D)

public:
    // The scene files set these fields by name under "properties", and the traces read them by the
    // same names, so a renamed field has to change in those texts too.
    static void bind(ClassBinder<TestMover>& b) {
        b.field("speed", &TestMover::speed)
            .field("frames", &TestMover::frames)
            .field("held", &TestMover::held)
            .field("just_pressed", &TestMover::just_pressed)
            .field("free_at", &TestMover::free_at)
            .field("quit_at", &TestMover::quit_at);
    }

    double speed = 1;
    // Counted in _process, apart from the physics steps, so a trace can show how many frames went
    // with each step.
    int frames = 0;
    bool held = false;
    bool just_pressed = false;
    // Step numbers to act on. The step count is at least 1 when it is compared, so -1 means not at
    // all.
    int free_at = -1;
    int quit_at = -1;

protected:
    void _physics_process(double) override {
        // Counted before the comparisons below, so the first step is 1, as in the "step" of the
        // trace lines.
        ++steps_;
        translate({speed, 0});
        const Input& input = get_tree()->get_input();
        held = input.is_action_pressed("jump");
        just_pressed = input.is_action_just_pressed("jump");
        if (steps_ == free_at) queue_free();
        // The 3 is the exit code the run is expected to return; it differs from 0 and from the 1
        // of a failed start.
        if (steps_ == quit_at) get_tree()->quit(3);
    }
    void _process(double) override { ++frames; }

private:
    int steps_ = 0;
};

class HeadlessRunnerTest : public test::ScratchDirs {
protected:
    void SetUp() override {
        // This override replaces the base class's SetUp, so that one has to be called by hand,
        // before files are put in its folders.
        ScratchDirs::SetUp();
        ClassDB::register_class<Node>();
        ClassDB::register_class<Node2D>();
        ClassDB::register_class<TestMover>();
        fresh_tree();
        put(data / "tests/movers.scene", R"({"root": {"type": "Node", "name": "Main", "children": [
            {"type": "TestMover", "name": "A", "properties": {"speed": 1.5}},
            {"type": "TestMover", "name": "B", "properties": {"free_at": 2, "quit_at": -1}}]}})");
    }

    // A new tree starts again at step 0 and has no "jump" action until it is added here; scripts
    // naming it would be refused as unknown. The resource cache is kept.
    void fresh_tree() {
        tree = std::make_unique<SceneTree>();
        tree->get_input().get_input_map().add_action("jump");
        out.str("");
    }

    // Runs `args` (after --headless) and returns the exit status; trace lines in `out`.
    int run(std::vector<std::string_view> args) {
        // Goes into this function's own copy, so the caller's list stays as it was. Without it the
        // parser refuses --trace and --input.
        args.insert(args.begin(), "--headless");
        std::string error;
        auto options = parse_command_line(std::span<const std::string_view>(args), &error);
        EXPECT_TRUE(options) << error;
        // ASSERT_TRUE works only in functions returning void, so the check above lets the code go
        // on and this line has to stop it. No test expects -1.
        if (!options) return -1;
        HeadlessRunner runner(*tree, cache, out);
        return runner.run(*options);
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        // The newline after the last trace line does not add an empty entry: "a\nb\n" gives two
        // lines.
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }

    std::unique_ptr<SceneTree> tree;
    ResourceCache cache;
    std::ostringstream out;
};

TEST_F(HeadlessRunnerTest, PrintsOneLinePerStepWithOneFramePerStep) {
    // A moves 1.5 a step, so x reads 1.5, 3.0, 4.5. Step 1 already shows frames 1: the line is
    // written after that step's frame. With a single --trace the keys are plain field names.
    ASSERT_EQ(run({"--scene", "tests/movers", "--steps", "3", "--trace", "root/Main/A:position,frames"}), 0);
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           R"({"step":1,"position":[1.5,0.0],"frames":1})",
                           R"({"step":2,"position":[3.0,0.0],"frames":2})",
                           R"({"step":3,"position":[4.5,0.0],"frames":3})",
                       }));
    EXPECT_EQ(tree->get_physics_step_count(), 3u);
}

TEST_F(HeadlessRunnerTest, ScriptedInputIsSeenByTheStepItIsScriptedFor) {
    // An event takes effect before its step runs. "2 +jump" makes step 2 both held and just
    // pressed, step 3 only held, and "4 -jump" already shows as released in step 4.
    put(root / "jump.txt", "# tap and hold\n2 +jump\n4 -jump\n");
    ASSERT_EQ(run({"--scene", "tests/movers", "--steps", "5", "--input", (root / "jump.txt").c_str(), "--trace",
                   "Main/A:held,just_pressed"}),
              0);
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           R"({"step":1,"held":false,"just_pressed":false})",
                           R"({"step":2,"held":true,"just_pressed":true})",
                           R"({"step":3,"held":true,"just_pressed":false})",
                           R"({"step":4,"held":false,"just_pressed":false})",
                           R"({"step":5,"held":false,"just_pressed":false})",
                       }));
}

TEST_F(HeadlessRunnerTest, SeveralNodesArePrefixedAndAFreedNodePrintsNull) {
    // With two traces each key starts with the node path exactly as typed. B frees itself in step
    // 2 and is gone before that step's line is written, so null starts at step 2, and the run goes
    // on.
    ASSERT_EQ(run({"--scene", "tests/movers", "--steps", "3", "--trace", "/root/Main/A:speed", "--trace", "Main/B:speed"}), 0);
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           R"({"step":1,"/root/Main/A:speed":1.5,"Main/B:speed":1.0})",
                           R"({"step":2,"/root/Main/A:speed":1.5,"Main/B:speed":null})",
                           R"({"step":3,"/root/Main/A:speed":1.5,"Main/B:speed":null})",
                       }));
}

TEST_F(HeadlessRunnerTest, QuittingEndsTheRunWithTheGamesExitCode) {
    put(data / "tests/quitter.scene", R"({"root": {"type": "TestMover", "name": "Q", "properties": {"quit_at": 4}}})");
    // No --steps is given, so the quit in step 4 is what ends the run. That step still prints its
    // line, hence four lines.
    EXPECT_EQ(run({"--scene", "tests/quitter", "--trace", "Q:frames"}), 3);
    EXPECT_EQ(lines().size(), 4u);
}

TEST_F(HeadlessRunnerTest, ProblemsStopTheRunBeforeItsFirstStep) {
    // The wrong action is scripted for step 3, yet it has to be found before step 1, so the whole
    // script is checked up front.
    put(root / "typo.txt", "1 +jump\n3 +jupm\n");
    put(data / "tests/broken.scene", R"({"root": {"type": "Node", "name": "Main", "children": [{"type": "NoSuchNode", "name": "Enemy"}]}})");
    // Kept in a variable because the case below holds only a view of it, which must stay valid
    // through the loop.
    std::string typo = (root / "typo.txt").string();
    struct Case {
        std::vector<std::string_view> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--scene", "tests/movers", "--trace", "Main/C:position"}, "no node at 'Main/C'"},
        {{"--scene", "tests/movers", "--trace", "Main/A:posture"}, "TestMover at 'Main/A' has no field 'posture'"},
        {{"--scene", "tests/movers", "--input", typo}, typo + ":2: unknown action 'jupm'"},
        {{"--scene", "tests/movers", "--input", "/nonexistent/in.txt"}, "/nonexistent/in.txt"},
        {{"--scene", "tests/broken"}, "res://tests/broken.scene: node 'Main/Enemy': unknown type 'NoSuchNode'"},
    };
    for (const Case& c : cases) {
        fresh_tree();
        // Made anew for each case, so a message logged by an earlier case cannot satisfy this one.
        LogCapture log;
        EXPECT_EQ(run(c.args), 1) << c.message;
        EXPECT_TRUE(log.contains(c.message)) << "wanted: " << c.message << "\ngot: "
                                             << (log.lines().empty() ? "" : log.lines().back().text);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(tree->get_physics_step_count(), 0u);
    }
}

}  // namespace
}  // namespace pello
