// Replays in the first tutorial room, with the tree set up as the game sets it up.
//
//   BM_RecordStep: what the recorder adds to one physics step (its two hooks: reading the
//     watched actions' masks, the check hash every 120 steps, the ghost track every 4), with
//     typical input (running, turning, jumping). Target: under 1 us. The counter
//     bytes_per_minute is the size of a minute of that play as the game writes it (without the
//     track, which only kept runs carry). Target: under 1024.
//   BM_ReplayTenMinutes: a ten-minute run (36,000 steps) replayed headless from its file's
//     bytes, start to end state. Target: under 2 s.
// Prints JSON unless another --benchmark_format is given.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/register_engine_types.h"
#include "engine/platform/replay_playback.h"
#include "engine/platform/replay_recorder.h"
#include "engine/platform/tree_setup.h"
#include "game/classes/global/replay_keeper.h"
#include "game/register_game_types.h"

namespace pello {
namespace {

constexpr const char* ROOM = "scenes/levels/tutorial_1/tutorial_1_1";
constexpr int MINUTE = 60 * SceneTree::PHYSICS_TICKS_PER_SECOND;

struct Game {
    Game() {
        register_engine_types();
        register_game_types();
        install_scene_loader(tree, ResourceCache::get());
        std::string error;
        tree.get_input().get_input_map().load_from_file("res://project/input_map.json", &error);
        connect_engine_services(tree);
        install_game_globals(tree);
        ReplayKeeper::install(tree).set_enabled(false);
    }
    void enter_room() { ReplayPlayback::start_scene(tree, load_scene(ROOM, ResourceCache::get(), nullptr), ROOM); }
    SceneTree tree;
};

// Typical play: run one way for a few seconds, turn, jump about every second and a half.
void typical_input(Input& input, int step) {
    int phase = step % 600;
    if (phase == 0) {
        input.action_release("left");
        input.action_press("right");
    } else if (phase == 300) {
        input.action_release("right");
        input.action_press("left");
    }
    if (step % 90 == 30) input.action_press("jump");
    if (step % 90 == 50) input.action_release("jump");
    if (step % 420 == 200) input.action_press("dive");
    if (step % 420 == 204) input.action_release("dive");
}

// As the game records a run: the start state taken before the room comes in.
Replay record_run(Game& game, int steps) {
    Replay header = game.tree.service<ReplayHooks>().new_header();
    game.enter_room();
    ReplayRecorder& recorder = game.tree.service<ReplayRecorder>();
    recorder.start(std::move(header));
    for (int i = 0; i < steps; ++i) {
        typical_input(game.tree.get_input(), i);
        game.tree.physics_step();
        game.tree.frame_step(SceneTree::PHYSICS_DELTA);
    }
    Replay run = recorder.finish("quit");
    run.scene = ROOM;
    return run;
}

void BM_RecordStep(benchmark::State& state) {
    Game game;
    game.enter_room();
    ReplayRecorder& recorder = game.tree.service<ReplayRecorder>();
    recorder.start(game.tree.service<ReplayHooks>().new_header());
    Input& input = game.tree.get_input();
    int step = 0;
    for (auto _ : state) {
        typical_input(input, step++);
        recorder.before_physics(SceneTree::PHYSICS_DELTA);
        recorder.after_physics(SceneTree::PHYSICS_DELTA);
    }
    recorder.cancel();

    // A minute's bytes beyond the header's: two minutes' file less one minute's.
    auto file_size = [](int steps) {
        Game g;
        Replay run = record_run(g, steps);
        run.track.clear();
        return double(encode_replay(run).size());
    };
    double one = file_size(MINUTE);
    state.counters["bytes_per_minute"] = file_size(2 * MINUTE) - one;
    state.counters["bytes_first_minute"] = one;
}
BENCHMARK(BM_RecordStep);

void BM_ReplayTenMinutes(benchmark::State& state) {
    std::vector<uint8_t> file;
    {
        Game game;
        file = encode_replay(record_run(game, 10 * MINUTE));
    }
    for (auto _ : state) {
        Game game;
        std::string error;
        std::optional<Replay> replay = parse_replay(file, "ten minutes", &error);
        ReplayPlayback& playback = game.tree.service<ReplayPlayback>();
        if (!replay || !playback.begin(std::move(*replay), ResourceCache::get(), &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        while (playback.step()) {
        }
        Json end = playback.end_state();
        if (!end["same"].get<bool>()) state.SkipWithError(playback.divergence().c_str());
    }
}
BENCHMARK(BM_ReplayTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace pello
