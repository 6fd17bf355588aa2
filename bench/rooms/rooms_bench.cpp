// CPU time per frame in the first tutorial room at 1920 x 1080: one physics step, one frame
// step and the draw submission of that frame, with the tree set up as the game sets it up
// (every node kind, the input map, the game's globals). The player runs to and fro across
// the opening meadow, so the camera, the backdrops, the water and the sprite all move.
// Submission goes to the null backend, and to the GL backend when an off-screen context
// exists. Prints JSON unless another --benchmark_format is given. Target: under 2 ms.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/render/egl_offscreen_context.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/render_server.h"
#include "engine/platform/register_engine_types.h"
#include "engine/platform/tree_setup.h"
#include "game/register_game_types.h"

namespace pello {
namespace {

constexpr const char* ROOM = "scenes/levels/tutorial_1/tutorial_1_1";
constexpr Vector2i SIZE{1920, 1080};
// Steps between turns of the player's run.
constexpr int TURN_STEPS = 180;

bool set_up(SceneTree& tree, std::string& error) {
    register_engine_types();
    register_game_types();
    install_scene_loader(tree, ResourceCache::get());
    if (!tree.get_input().get_input_map().load_from_file("res://project/input_map.json", &error)) return false;
    tree.service<RenderServer>().set_window_size(SIZE);
    connect_engine_services(tree);
    install_game_globals(tree);
    std::unique_ptr<Node> room = load_scene(ROOM, ResourceCache::get(), &error);
    if (!room) return false;
    tree.set_current_scene(std::move(room), ROOM);
    return true;
}

void run_frames(benchmark::State& state, SceneTree& tree, RenderTargetHandle target) {
    RenderServer& render = tree.service<RenderServer>();
    Input& input = tree.get_input();
    int step = 0;
    bool right = true;
    input.action_press("right");
    // A second of play first: the camera area's footprint grows in and every item has drawn once.
    for (; step < 60; ++step) {
        tree.physics_step();
        tree.frame_step(SceneTree::PHYSICS_DELTA);
        render.draw_frame(target, SIZE);
    }
    for (auto _ : state) {
        if (++step % TURN_STEPS == 0) {
            input.action_release(right ? "right" : "left");
            right = !right;
            input.action_press(right ? "right" : "left");
        }
        tree.physics_step();
        tree.frame_step(SceneTree::PHYSICS_DELTA);
        render.draw_frame(target, SIZE);
    }
    const RenderStats& stats = render.get_stats();
    state.counters["draw_calls"] = stats.draw_calls;
    state.counters["draw_items"] = stats.draw_items;
    state.counters["vertices"] = stats.vertices;
}

void BM_TutorialRoomFrame_Null(benchmark::State& state) {
    SceneTree tree;
    std::string error;
    if (!set_up(tree, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    run_frames(state, tree, 0);
}
BENCHMARK(BM_TutorialRoomFrame_Null)->Unit(benchmark::kMillisecond);

void BM_TutorialRoomFrame_GL(benchmark::State& state) {
    std::string error;
    auto context = EglOffscreenContext::create(error);
    if (!context) {
        state.SkipWithError(("no off-screen GL: " + error).c_str());
        return;
    }
    SceneTree tree;
    auto backend = std::make_unique<GlRenderBackend>();
    RenderTargetHandle target = backend->render_target_create(SIZE);
    RenderServer& render = tree.service<RenderServer>();
    render.set_backend(std::move(backend));
    if (!set_up(tree, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    run_frames(state, tree, target);
    tree.set_current_scene(std::make_unique<Node>());
    render.shutdown_backend();
}
BENCHMARK(BM_TutorialRoomFrame_GL)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pello
