// Cost of one physics step with many walkers on a long terrain (the scene: walker_scene.h).
// One benchmark iteration is one step: every walker moves, every area follows, the space
// steps and its events are drained. Run with --benchmark_format=json for machine-readable
// output; the "us_per_walker" counter is the figure to watch.

#include <benchmark/benchmark.h>

#include "bench/physics/walker_scene.h"

namespace pello {
namespace {

using bench::Scene;

void BM_PhysicsStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene(count);
    for (auto _ : state) scene.step();
    state.counters["walkers"] = count;
    state.counters["static_shapes"] = scene.shapes;
    state.counters["static_tree_height"] = scene.space.broadphase(ObjectKind::STATIC_BODY).height();
    state.counters["body_tree_height"] = scene.space.broadphase(ObjectKind::KINEMATIC_BODY).height();
    state.counters["us_per_walker"] =
        benchmark::Counter(count * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_PhysicsStep)->Arg(1)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pello
