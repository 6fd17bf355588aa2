// Rewinding a test play of the sample level, with the tree set up as the game sets it up.
//
//   BM_RewindFrame/<seconds>: one frame of holding the rewind key in a test play that has run
//     that long: the level built again from its file and every step up to where the frame
//     shows played again. It grows with how long the play has run; at 60 frames a second a
//     frame has about 16 ms, beyond which rewinding shows fewer frames (it stays exact).
// Prints JSON unless another --benchmark_format is given.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/platform/register_engine_types.h"
#include "engine/platform/replay_playback.h"
#include "engine/platform/replay_recorder.h"
#include "engine/platform/tree_setup.h"
#include "game/classes/global/replay_keeper.h"
#include "game/register_game_types.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/test_play_rewind.h"

namespace pello {
namespace {

constexpr const char* LEVEL = "res://scenes/levels/samples/pebble_shore.lvl";

// A test play recorded for `steps` steps of running about with jumps.
bool record_test_play(SceneTree& tree, int steps, Replay& run, std::string& error) {
    register_engine_types();
    register_game_types();
    install_scene_loader(tree, ResourceCache::get());
    tree.get_input().get_input_map().load_from_file("res://project/input_map.json", &error);
    connect_engine_services(tree);
    install_game_globals(tree);
    ReplayKeeper::install(tree);
    TestPlayRewind::install(tree);
    std::optional<std::string> file = read_file(LEVEL, &error);
    if (!file) return false;
    ReplayPlayback::start_scene(tree, load_scene(LdMain::DESIGNER_SCENE, ResourceCache::get(), &error),
                                LdMain::DESIGNER_SCENE);
    auto* main = dynamic_cast<LdMain*>(tree.get_current_scene());
    if (!main || !main->load_bytes(Bytes(file->begin(), file->end()), &error, true) || !main->start_test_play()) {
        error = "the sample level does not play: " + error;
        return false;
    }
    Input& input = tree.get_input();
    for (int i = 0; i < steps; ++i) {
        if (i % 600 == 0) input.action_press("right");
        if (i % 600 == 300) input.action_release("right");
        if (i % 90 == 30) input.action_press("jump");
        if (i % 90 == 50) input.action_release("jump");
        tree.physics_step();
        tree.frame_step(SceneTree::PHYSICS_DELTA);
    }
    run = tree.service<ReplayRecorder>().take();
    return true;
}

void BM_RewindFrame(benchmark::State& state) {
    const int steps = int(state.range(0)) * SceneTree::PHYSICS_TICKS_PER_SECOND;
    // Made once: the user folder is not touched by what is measured.
    static std::string user = [] {
        std::string dir = "/tmp/pello-bench-rewind-user";
        setenv("PELLO_USER_DIR", dir.c_str(), 1);
        return dir;
    }();
    SceneTree tree;
    Replay run;
    std::string error;
    if (!record_test_play(tree, steps, run, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    uint64_t to = run.steps;
    for (auto _ : state) {
        to = to > 2 ? to - 2 : run.steps;
        if (!TestPlayRewind::play_to(tree, run, to, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["steps_played"] = double(run.steps);
}
BENCHMARK(BM_RewindFrame)->Arg(10)->Arg(30)->Arg(120)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pello
