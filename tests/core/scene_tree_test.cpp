/*
 * Drives a SceneTree by hand through physics_step, frame_step, iteration and input_event, and
 * checks what its nodes saw and in what order. Recorder nodes write entries such as "A:physics"
 * into a shared journal, which tests clear after building the tree so that only the step under
 * test is compared. Deferred work waits in the MessageQueue reached through MessageQueue::get()
 * and runs when a step flushes it. Whether a node was freed is read from ObjectDB by an id taken
 * earlier, because the raw pointer dangles by then.
 */
#include "engine/core/scene_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/message_queue.h"
#include "engine/core/object_db.h"
#include "tests/core/recorder.h"

namespace pello {
namespace {

using test::Recorder;
using Journal = std::vector<std::string>;

// The message queue is reached through a static get() and not owned by the tree, so a call left
// over from one test could run in the flush of the next. It is emptied on both sides of a test for
// that reason.
class SceneTreeTest : public ::testing::Test {
protected:
    void SetUp() override { MessageQueue::get().clear(); }
    void TearDown() override { MessageQueue::get().clear(); }

    // Builds a recorder on the fixture's journal and gives it to the parent, which owns it from
    // then on; the returned pointer is good only while the node lives. Passing false for
    // record_process keeps step entries out of the journal, so a test about entering or leaving is
    // not drowned in them.
    Recorder* add(Node* parent, const std::string& name, bool record_process = true) {
        auto r = std::make_unique<Recorder>(name, &journal);
        r->record_process = record_process;
        return parent->add_child(std::move(r));
    }

    Journal journal;  // outlives the tree, whose nodes record into it until the end
    SceneTree tree;
};

TEST_F(SceneTreeTest, QueueFreeWaitsForTheFlushAndFreesChildren) {
    Recorder* a = add(tree.get_root(), "A", false);
    Recorder* child = add(a, "Child", false);
    // Ids are taken while both nodes live. After the flush a and child dangle, and only a lookup
    // by id can tell that they are gone.
    ObjectId a_id = a->get_instance_id(), child_id = child->get_instance_id();
    bool checked = false;
    // Runs inside the physics step, the one place where the time between queue_free and the flush
    // can be observed.
    a->on_physics = [&](Recorder& self) {
        self.queue_free();
        self.queue_free();  // twice is harmless
        // The node must still exist here, or the callback would go on running in a destroyed
        // object. The flag also proves that the callback ran at all.
        checked = ObjectDB::get(a_id) != nullptr && self.is_queued_for_deletion();
    };
    // The physics step flushes before it returns, so the free is done by the next line without a
    // frame step.
    tree.physics_step();
    EXPECT_TRUE(checked);
    EXPECT_EQ(ObjectDB::get(a_id), nullptr);
    // Child was never queued itself; it goes because its parent owns it.
    EXPECT_EQ(ObjectDB::get(child_id), nullptr);
    EXPECT_EQ(tree.get_root()->get_child_count(), 0);

    // In the frame step a free waits for the frame's end.
    Recorder* b = add(tree.get_root(), "B", false);
    ObjectId b_id = b->get_instance_id();
    b->queue_free();
    EXPECT_NE(ObjectDB::get(b_id), nullptr);
    tree.frame_step(1.0 / 60);
    EXPECT_EQ(ObjectDB::get(b_id), nullptr);
}

TEST_F(SceneTreeTest, ParentAndChildBothQueuedAreFreedOnce) {
    Recorder* a = add(tree.get_root(), "A", false);
    Recorder* child = add(a, "Child", false);
    // Freeing A takes Child along, so a request for Child handled after that would meet a node
    // already gone. Neither order may free a node twice.
    child->queue_free();
    a->queue_free();
    // A frame step of zero seconds still flushes, which makes it a handy way to run deferred work
    // without advancing time.
    tree.frame_step(0);
    EXPECT_EQ(tree.get_root()->get_child_count(), 0);
    // The one node left is the root, which counts itself.
    EXPECT_EQ(tree.get_node_count(), 1);
}

TEST_F(SceneTreeTest, DeferredCallsRunAtTheFlushAndDieWithTheirNode) {
    Recorder* a = add(tree.get_root(), "A", false);
    Recorder* b = add(tree.get_root(), "B", false);
    std::vector<std::string> calls;
    a->call_deferred([&] { calls.push_back("a"); });
    b->call_deferred([&] { calls.push_back("b"); });
    a->call_deferred("add_to_group", {"late"});  // by name, through the binding
    EXPECT_TRUE(calls.empty());
    // remove_child hands back the owning pointer, and dropping that result destroys b at the end
    // of this statement.
    tree.get_root()->remove_child(b);  // b is freed now: its call must not run
    tree.frame_step(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(a->is_in_group("late"));
}

TEST_F(SceneTreeTest, ReparentHappensAtTheFlush) {
    Recorder* a = add(tree.get_root(), "A", false);
    Recorder* b = add(tree.get_root(), "B", false);
    Recorder* moving = add(a, "M", false);
    // Drops the enter and ready entries made while building, so that the comparison below holds
    // the move alone.
    journal.clear();
    moving->reparent(b);
    EXPECT_EQ(moving->get_parent(), a);
    tree.frame_step(0);
    EXPECT_EQ(moving->get_parent(), b);
    EXPECT_EQ(journal, (Journal{"M:exit", "M:enter"}));  // ready only once
}

// Two deferred adds with opposite ends. P is alive at the flush and gets its child; D is freed
// first, so the node waiting for it must be destroyed with the pending call and neither leak nor
// enter the tree. Until the flush the pending call is the owner of the new node.
TEST_F(SceneTreeTest, AddChildDeferredJoinsAtTheFlushAndDiesWithAParentFreedFirst) {
    Recorder* parent = add(tree.get_root(), "P", false);
    Recorder* doomed = add(tree.get_root(), "D", false);
    parent->on_physics = [&](Recorder& self) {
        self.add_child_deferred(std::make_unique<Recorder>("Made", &journal));
        EXPECT_EQ(self.get_child_count(), 0) << "nothing joins while the step runs";
    };
    auto orphan = std::make_unique<Recorder>("Orphan", &journal);
    ObjectId orphan_id = orphan->get_instance_id();
    doomed->add_child_deferred(std::move(orphan));
    tree.get_root()->remove_child(doomed).reset();  // gone before the flush
    journal.clear();
    tree.physics_step();
    parent->on_physics = nullptr;
    ASSERT_EQ(parent->get_child_count(), 1);
    EXPECT_EQ(parent->get_child(0)->get_name(), "Made");
    EXPECT_EQ(ObjectDB::get(orphan_id), nullptr) << "freed with the call that would have added it";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Orphan:enter"), 0);
}

// A mode set on the child wins over its parent's, and INHERIT takes the parent's. So PROCESS over
// STOP is silent, STOP over PROCESS runs, and INHERIT all the way up behaves like STOP.
TEST_F(SceneTreeTest, PauseModes) {
    struct Case {
        Node::PauseMode parent, child;
        bool child_runs_when_paused;
    };
    const Case cases[] = {
        {Node::PAUSE_MODE_INHERIT, Node::PAUSE_MODE_INHERIT, false},
        {Node::PAUSE_MODE_STOP, Node::PAUSE_MODE_INHERIT, false},
        {Node::PAUSE_MODE_PROCESS, Node::PAUSE_MODE_INHERIT, true},
        {Node::PAUSE_MODE_PROCESS, Node::PAUSE_MODE_STOP, false},
        {Node::PAUSE_MODE_STOP, Node::PAUSE_MODE_PROCESS, true},
    };
    for (const Case& c : cases) {
        // Locals are destroyed in reverse order, so the journal has to be declared before the tree
        // here as well.
        Journal j;
        SceneTree t;
        auto parent = std::make_unique<Recorder>("P", &j);
        parent->set_pause_mode(c.parent);
        Recorder* child = parent->add_child<Recorder>("C", &j);
        child->set_pause_mode(c.child);
        child->record_process = true;
        t.get_root()->add_child(std::move(parent));
        t.set_paused(true);
        j.clear();
        t.physics_step();
        t.frame_step(0);
        // Only the child records its steps, so running means 2 entries, one from the physics step
        // and one from the frame step. The parent adds none even in the PROCESS/STOP row, where it
        // runs itself.
        EXPECT_EQ(j.size(), c.child_runs_when_paused ? 2u : 0u) << c.parent << "/" << c.child;
        EXPECT_EQ(child->can_process(), c.child_runs_when_paused);
        t.set_paused(false);
        // Once the pause is lifted even a child set to STOP runs again: the modes matter only
        // while the tree is paused.
        EXPECT_TRUE(child->can_process());
    }
}

TEST_F(SceneTreeTest, ProcessingFollowsPriorityThenTreeOrder) {
    Recorder* a = add(tree.get_root(), "A");
    Recorder* a1 = add(a, "A1");
    Recorder* warp = add(tree.get_root(), "Warp");
    add(tree.get_root(), "B");
    // The priorities change after the nodes have joined, so the tree must reorder for a new value
    // and not just read it on entry.
    warp->set_process_priority(-1);
    a1->set_process_priority(1);
    journal.clear();
    tree.physics_step();
    // Tree order alone would be A, A1, Warp, B. Warp at -1 moves to the front and A1 at 1 to the
    // back, behind B, which is not even its sibling: priority counts across the whole tree, and
    // tree order only settles ties such as A and B at 0.
    EXPECT_EQ(journal, (Journal{"Warp:physics", "A:physics", "B:physics", "A1:physics"}));
    journal.clear();
    tree.frame_step(0);
    EXPECT_EQ(journal, (Journal{"Warp:process", "A:process", "B:process", "A1:process"}));
}

TEST_F(SceneTreeTest, NodesAddedDuringAStepStartNextStepAndRemovedOnesStopAtOnce) {
    Recorder* spawner = add(tree.get_root(), "Spawner");
    Recorder* victim = add(tree.get_root(), "Victim");
    bool spawned = false;
    spawner->on_physics = [&](Recorder& self) {
        // The callback runs in the second step too, when victim already dangles, so the removal
        // must happen once only.
        if (spawned) return;
        spawned = true;
        add(&self, "Spawned");
        tree.get_root()->remove_child(victim);  // freed mid-step, before its turn
    };
    journal.clear();
    tree.physics_step();
    // A recorder writes its own entry before it runs the callback, hence Spawner first. Spawned
    // enters and gets ready at once but has no physics entry in this step; Victim was still due
    // and leaves only its exit.
    EXPECT_EQ(journal, (Journal{"Spawner:physics", "Spawned:enter", "Spawned:ready", "Victim:exit"}));
    journal.clear();
    tree.physics_step();
    EXPECT_EQ(journal, (Journal{"Spawner:physics", "Spawned:physics"}));
}

TEST_F(SceneTreeTest, AccumulatorRunsWholeStepsAndCapsCatchUp) {
    struct Case {
        std::vector<double> frames;
        int expected_steps;
    };
    const double dt = SceneTree::PHYSICS_DELTA;
    // The rows follow from a step of 1/60 s. Six frames of 1/144 s make 1/24 s, or 2.5 steps, so 2
    // run and half a step stays in the accumulator. A frame of 0.1 s is 6 steps, and rounding must
    // not lose the last one. Ten seconds would owe 600 steps but stop at the cap. Negative, NaN
    // and infinite times add no steps.
    const Case cases[] = {
        {{1.0 / 30}, 2},
        {{1.0 / 60}, 1},
        {{1.0 / 120, 1.0 / 120}, 1},
        {{1.0 / 144, 1.0 / 144, 1.0 / 144, 1.0 / 144, 1.0 / 144, 1.0 / 144}, 2},
        {{10.0}, SceneTree::MAX_PHYSICS_STEPS_PER_FRAME},
        {{10.0, 1.0 / 60}, SceneTree::MAX_PHYSICS_STEPS_PER_FRAME + 1},  // the stall is not carried over
        {{0.1, 0.1}, 12},
        {{std::vector<double>(60, 1.0 / 60)}, 60},
        {{-1.0, std::nan(""), std::numeric_limits<double>::infinity()}, 0},
    };
    for (const Case& c : cases) {
        SceneTree t;
        int steps = 0;
        // iteration returns the number of physics steps it ran for this frame, which may be 0.
        for (double f : c.frames) steps += t.iteration(f);
        EXPECT_EQ(steps, c.expected_steps) << c.frames.size() << " frames from " << c.frames[0];
        EXPECT_EQ(t.get_physics_step_count(), uint64_t(steps));
        // A frame is counted whatever its time was, so the three unusable times of the last row
        // still make 3 frames.
        EXPECT_EQ(t.get_frame_count(), c.frames.size());
        // Less than one step may remain, even after a capped frame; a larger rest would make the
        // next frame catch up again.
        EXPECT_LT(t.get_accumulated_time(), dt);
    }
}

TEST_F(SceneTreeTest, SceneChangeIsDeferredAndAFailedLoadKeepsTheScene) {
    Node* global = tree.add_global(std::make_unique<Node>());
    global->set_name("Singleton");
    std::vector<std::string> asked;
    // The loader reports failure by returning null and filling in *error. The paths it was asked
    // for are kept, to show later which requests really reached it.
    tree.set_scene_loader([&](const std::string& path, std::string* error) -> std::unique_ptr<Node> {
        asked.push_back(path);
        if (path == "bad") {
            *error = "broken file";
            return nullptr;
        }
        auto n = std::make_unique<Node>();
        n->set_name("Main");
        return n;
    });
    tree.change_scene("rooms/one");
    // The request alone changes nothing; the scene is made and put in place by the next flush.
    EXPECT_EQ(tree.get_current_scene(), nullptr);
    tree.frame_step(0);
    Node* first = tree.get_current_scene();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tree.current_scene_path(), "rooms/one");
    EXPECT_EQ(first->get_path().to_string(), "/root/Main");

    LogCapture log;
    tree.change_scene("bad");
    tree.frame_step(0);
    // The same node must still be current, so a load has to succeed before the old scene is given
    // up.
    EXPECT_EQ(tree.get_current_scene(), first);
    EXPECT_EQ(tree.current_scene_path(), "rooms/one");
    EXPECT_EQ(log.error_count(), 1);
    // The one logged error carries both the requested path and the loader's own reason.
    EXPECT_TRUE(log.contains("bad") && log.contains("broken file"));

    // The last request of a frame wins; globals stay first under the root.
    ObjectId first_id = first->get_instance_id();
    // This request is replaced before the flush and must never reach the loader.
    tree.change_scene("bad");
    auto made = std::make_unique<Node>();
    made->set_name("Other");
    tree.change_scene_to(std::move(made), "rooms/two");
    tree.frame_step(0);
    EXPECT_EQ(ObjectDB::get(first_id), nullptr);
    EXPECT_EQ(tree.get_current_scene()->get_name(), "Other");
    EXPECT_EQ(tree.get_root()->get_child(0), global);
    // A single "bad" is listed, from the earlier failed change. The second was dropped unloaded,
    // and change_scene_to brings a finished node that needs no loader.
    EXPECT_EQ(asked, (std::vector<std::string>{"rooms/one", "bad"}));

    // A global added later still goes before the scene.
    Node* late = tree.add_global(std::make_unique<Node>());
    EXPECT_EQ(late->get_index(), 1);
    EXPECT_EQ(tree.get_current_scene()->get_index(), 2);
}

// Tree order is A, A1, B, so the reverse gives B, A1, A. There are two rounds: the whole tree is
// offered the event as input first, and only if nobody handled it does the same order run again as
// unhandled input.
TEST_F(SceneTreeTest, InputGoesInReverseTreeOrderUntilHandled) {
    Recorder* a = add(tree.get_root(), "A", false);
    add(a, "A1", false);
    Recorder* b = add(tree.get_root(), "B", false);
    journal.clear();
    InputEvent e = InputEvent::make_key(Key::Space, true);
    tree.input_event(e);
    EXPECT_EQ(journal, (Journal{"B:input", "A1:input", "A:input", "B:unhandled", "A1:unhandled", "A:unhandled"}));
    journal.clear();
    // B comes first in the reverse order, so consuming the event there silences the rest of the
    // input round and the whole unhandled round.
    b->consume_input = true;
    InputEvent e2 = InputEvent::make_key(Key::Space, false);
    tree.input_event(e2);
    EXPECT_EQ(journal, (Journal{"B:input"}));
    EXPECT_TRUE(e2.handled);
    // Paused nodes hear nothing.
    journal.clear();
    b->consume_input = false;
    // Only B is exempt from the pause; A and A1 inherit and drop out of both rounds.
    b->set_pause_mode(Node::PAUSE_MODE_PROCESS);
    tree.set_paused(true);
    InputEvent e3 = InputEvent::make_key(Key::Space, true);
    tree.input_event(e3);
    EXPECT_EQ(journal, (Journal{"B:input", "B:unhandled"}));
}

TEST_F(SceneTreeTest, ServicesHookAroundTheNodes) {
    // A local class cannot use the automatic variables of its enclosing function, only static
    // ones. The pointer is set anew below, as the fixture's journal differs from test to test.
    static Journal* log_to = nullptr;
    struct World : TreeService {
        void before_physics(double) override { log_to->push_back("world:before_physics"); }
        void after_physics(double) override { log_to->push_back("world:after_physics"); }
        void before_frame(double) override { log_to->push_back("world:before_frame"); }
        void after_frame(double) override { log_to->push_back("world:after_frame"); }
        int bodies = 0;
    };
    log_to = &journal;
    // find_service only looks a service up, while service makes it on first use. The value 3 in
    // bodies then shows that the second call returned the same object.
    EXPECT_EQ(tree.find_service<World>(), nullptr);
    World& w = tree.service<World>();
    w.bodies = 3;
    EXPECT_EQ(tree.service<World>().bodies, 3);  // one per tree
    EXPECT_EQ(w.get_tree(), &tree);
    Recorder* n = add(tree.get_root(), "N");
    n->call_deferred([&] { journal.push_back("deferred"); });
    journal.clear();
    tree.physics_step();
    tree.frame_step(0);
    // The place of "deferred" fixes when the physics step flushes: after the after_physics hooks
    // and before the frame begins.
    EXPECT_EQ(journal, (Journal{"world:before_physics", "N:physics", "world:after_physics", "deferred",
                                "world:before_frame", "N:process", "world:after_frame"}));
}

// The tree tells the input state where steps and frames begin: a press is "just" for the
// whole of the next physics step and of the next frame, and for no later one.
TEST_F(SceneTreeTest, JustPressedHoldsForOneStepAndOneFrame) {
    Input& input = tree.get_input();
    input.get_input_map().add_action("jump");
    std::vector<std::string> seen;
    // Writes a capital letter while the action counts as just pressed and a small one otherwise, P
    // for a physics step and F for a frame.
    struct Reader : Node {
        Input* input = nullptr;
        std::vector<std::string>* seen = nullptr;
        void _physics_process(double) override { seen->push_back(input->is_action_just_pressed("jump") ? "P" : "p"); }
        void _process(double) override { seen->push_back(input->is_action_just_pressed("jump") ? "F" : "f"); }
    };
    auto reader = std::make_unique<Reader>();
    reader->input = &input;
    reader->seen = &seen;
    tree.get_root()->add_child(std::move(reader));
    input.action_press("jump");
    tree.iteration(1.0 / 30);  // two steps, one frame
    tree.iteration(1.0 / 60);
    // The first iteration gives P, p, F: the second step no longer sees the press, but the frame
    // after it still does, so steps and frames must be tracked apart. The second iteration has one
    // step and one frame, p and f.
    EXPECT_EQ(seen, (std::vector<std::string>{"P", "p", "F", "p", "f"}));
}

TEST_F(SceneTreeTest, QuitIsAFlag) {
    EXPECT_FALSE(tree.is_quitting());
    tree.quit(3);
    EXPECT_TRUE(tree.is_quitting());
    EXPECT_EQ(tree.get_exit_code(), 3);
}

}  // namespace
}  // namespace pello
