// Costs the whole game pays every step: walking the tree for physics processing, and
// emitting signals. Target: under 50 ns per node and per emission.

#include <benchmark/benchmark.h>

#include "engine/core/scene_tree.h"

namespace pello {
namespace {

class Ticker : public Node {
    PELLO_CLASS(Ticker, Node)

public:
    int64_t ticks = 0;

protected:
    void _physics_process(double) override { ++ticks; }
};

class Emitter : public Object {
    PELLO_CLASS(Emitter, Object)

public:
    static void bind(ClassBinder<Emitter>& b) { b.signal("changed").signal("hit", {"amount"}); }
};

class Receiver : public Object {
    PELLO_CLASS(Receiver, Object)

public:
    static void bind(ClassBinder<Receiver>& b) { b.method("on_hit", &Receiver::on_hit); }
    void on_hit(int amount) { total += amount; }
    int64_t total = 0;
};

// 10,000 nodes in rooms of 100, the shape of a big level.
void BM_PhysicsStepPerNode(benchmark::State& state) {
    const int nodes = int(state.range(0));
    SceneTree tree;
    auto scene = std::make_unique<Node>();
    Node* room = nullptr;
    for (int i = 0; i < nodes; ++i) {
        if (i % 100 == 0) room = scene->add_child<Node>();
        room->add_child<Ticker>();
    }
    tree.set_current_scene(std::move(scene));
    tree.physics_step();  // builds the processing order once
    for (auto _ : state) tree.physics_step();
    state.SetItemsProcessed(state.iterations() * tree.get_node_count());
    state.counters["ns_per_node"] = benchmark::Counter(double(state.iterations()) * tree.get_node_count(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStepPerNode)->Arg(10000);

// Emission with `range(0)` callback connections and no arguments.
void BM_EmitCallbacks(benchmark::State& state) {
    Emitter e;
    int64_t calls = 0;
    for (int i = 0; i < state.range(0); ++i) e.connect("changed", nullptr, [&calls](const Array&) { ++calls; });
    for (auto _ : state) e.emit_signal("changed");
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EmitCallbacks)->Arg(0)->Arg(1)->Arg(3);

// Emission with one argument to three method connections (lookup and conversion by name).
void BM_EmitToMethods(benchmark::State& state) {
    Emitter e;
    Receiver r[3];
    for (Receiver& each : r) e.connect("hit", &each, "on_hit");
    for (auto _ : state) e.emit_signal("hit", 1);
    benchmark::DoNotOptimize(r[0].total);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EmitToMethods);

// An object nobody connected to: the cost every unconnected signal site pays.
void BM_EmitUnconnected(benchmark::State& state) {
    Emitter e;
    for (auto _ : state) e.emit_signal("hit", 1);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EmitUnconnected);

}  // namespace
}  // namespace pello
