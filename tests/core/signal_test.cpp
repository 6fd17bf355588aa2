/*
 * Checks how signals connect, emit and disconnect between nodes, above all when objects or
 * connections vanish at awkward moments. Emitter declares the signals and Listener offers a method
 * bound by name; tests connect either that method or a lambda, emit, and compare the calls that
 * arrived. Deferred connections pass through the shared MessageQueue, so the fixture empties it
 * around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/message_queue.h"
#include "engine/core/node.h"
#include "engine/core/object_db.h"

namespace pello {
namespace {

class Emitter : public Node {
    PELLO_CLASS(Emitter, Node)

public:
    static void bind(ClassBinder<Emitter>& b) { b.signal("hit", {"amount"}).signal("other"); }
};

// connect finds on_hit by its string name, which works only because bind registers it. A call is
// kept as amount and tag in one string, so 3 and "!" are stored as "3!".
class Listener : public Node {
    PELLO_CLASS(Listener, Node)

public:
    static void bind(ClassBinder<Listener>& b) { b.method("on_hit", &Listener::on_hit); }
    void on_hit(int amount, const std::string& tag) { received.push_back(std::to_string(amount) + tag); }
    std::vector<std::string> received;
};

class SignalTest : public ::testing::Test {
protected:
    void SetUp() override { MessageQueue::get().clear(); }
    void TearDown() override { MessageQueue::get().clear(); }
};

TEST_F(SignalTest, MethodConnectionsGetArgumentsThenBinds) {
    Emitter e;
    Listener l;
    // Binds are appended after the emitted arguments: emitting 3 calls on_hit(3, "!").
    ConnectionId id = e.connect("hit", &l, "on_hit", 0, {"!"});
    EXPECT_NE(id, 0u);
    // The repeated connect has no binds of its own and leaves the first ones in place, as the
    // single "3!" below shows.
    EXPECT_EQ(e.connect("hit", &l, "on_hit"), id);  // same target and method: one connection
    enum class Power { HIGH = 4 };
    e.emit_signal("hit", 3);
    e.emit_signal("hit", Power::HIGH);  // enums travel as ints
    EXPECT_EQ(l.received, (std::vector<std::string>{"3!", "4!"}));
    EXPECT_TRUE(e.is_connected("hit", &l, "on_hit"));
    EXPECT_TRUE(e.disconnect("hit", &l, "on_hit"));
    EXPECT_FALSE(e.disconnect("hit", &l, "on_hit"));
    e.emit_signal("hit", 5);
    EXPECT_EQ(l.received.size(), 2u);
}

TEST_F(SignalTest, RefusesUnknownSignalsAndMethods) {
    Emitter e;
    Listener l;
    LogCapture log;
    // Id 0 means that no connection was made. A misspelt name is refused and logged at connect
    // time.
    EXPECT_EQ(e.connect("hti", &l, "on_hit"), 0u);
    EXPECT_EQ(e.connect("hit", &l, "on_hti"), 0u);
    EXPECT_EQ(log.error_count(), 2);
    EXPECT_TRUE(log.contains("no signal 'hti'"));
    EXPECT_TRUE(log.contains("no method 'on_hti'"));
    e.add_user_signal("custom");
    int calls = 0;
    // A null owner ties the callback to no object's life, so whatever the lambda captures must
    // outlive the connection.
    EXPECT_NE(e.connect("custom", nullptr, [&](const Array&) { ++calls; }), 0u);
    e.emit_signal("custom");
    EXPECT_EQ(calls, 1);
}

TEST_F(SignalTest, OneShotFiresOnceEvenWhenReEmittedFromItsCallback) {
    Emitter e;
    int calls = 0;
    // The connection has to be gone before its callback runs; otherwise the emission inside would
    // call it again, without end.
    e.connect("hit", nullptr, [&](const Array&) {
        ++calls;
        e.emit_signal("hit", 0);
    }, CONNECT_ONESHOT);
    e.emit_signal("hit", 1);
    e.emit_signal("hit", 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.get_connection_count("hit"), 0);
}

TEST_F(SignalTest, DeferredConnectionsRunAtTheFlushAndSkipFreedTargets) {
    Emitter e;
    auto l = std::make_unique<Listener>();
    auto gone = std::make_unique<Listener>();
    e.connect("hit", l.get(), "on_hit", CONNECT_DEFERRED, {"d"});
    e.connect("hit", gone.get(), "on_hit", CONNECT_DEFERRED, {"x"});
    e.emit_signal("hit", 7);
    EXPECT_TRUE(l->received.empty());
    // Freed after the emission but before the flush, when its call is already waiting.
    gone.reset();
    // Two calls were waiting, but flush counts only the one that ran.
    EXPECT_EQ(MessageQueue::get().flush(), 1u);
    EXPECT_EQ(l->received, (std::vector<std::string>{"7d"}));
}

TEST_F(SignalTest, FreedTargetsAndOwnersAreDroppedSafely) {
    Emitter e;
    auto l = std::make_unique<Listener>();
    auto owner = std::make_unique<Node>();
    int owned_calls = 0;
    e.connect("hit", l.get(), "on_hit", 0, {""});
    // The lambda never uses owner; passing it only limits the connection to that node's life.
    e.connect("hit", owner.get(), [&](const Array&) { ++owned_calls; });
    l.reset();
    owner.reset();
    // Dead connections are not counted even before another emission has had a chance to sweep them
    // out.
    EXPECT_EQ(e.get_connection_count("hit"), 0);
    e.emit_signal("hit", 1);  // must not touch the freed objects
    EXPECT_EQ(owned_calls, 0);
}

TEST_F(SignalTest, ConnectionChangesDuringEmissionAreSafe) {
    Emitter e;
    std::vector<std::string> calls;
    // Declared first because the callbacks capture them by reference and read them during the
    // emission, when the connects below have filled them in.
    ConnectionId second = 0, third = 0;
    e.connect("hit", nullptr, [&](const Array&) {
        calls.push_back("first");
        e.disconnect("hit", second);  // later connection removed mid-emission: skipped
        e.connect("hit", nullptr, [&](const Array&) { calls.push_back("added"); });
        e.connect("other", nullptr, [](const Array&) {});  // grows the signal list itself
    });
    second = e.connect("hit", nullptr, [&](const Array&) { calls.push_back("second"); });
    third = e.connect("hit", nullptr, [&](const Array&) {
        calls.push_back("third");
        e.disconnect("hit", third);  // itself
    });
    e.emit_signal("hit", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));  // the new one waits
    calls.clear();
    e.emit_signal("hit", 1);
    // "first" connects another "added" in this round too, and that one waits in turn, so just the
    // one from the round before is heard.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(SignalTest, EmitterFreedByItsOwnCallbackStopsTheEmission) {
    auto e = std::make_unique<Emitter>();
    ObjectId id = e->get_instance_id();
    int later = 0;
    // Destroys the emitter while its own emit_signal is still on the stack. After each callback
    // the emission must find out that its object is gone before it touches the connection list
    // again.
    e->connect("hit", nullptr, [&](const Array&) { e.reset(); });
    e->connect("hit", nullptr, [&](const Array&) { ++later; });
    e->emit_signal("hit", 1);
    EXPECT_EQ(ObjectDB::get(id), nullptr);
    EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace pello
