// Draw submission of a busy scene: 10,000 sprites cut from 4 atlases and 200 textured
// polygons, under a moving camera. Measures the CPU time per frame of walking the tree,
// batching and submitting (to the null backend, and to the GL backend when an off-screen
// context exists) and reports the draw calls that batching leaves. Prints JSON unless
// another --benchmark_format is given. Target: under 2 ms per frame, at most 20 draw calls.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/core/texture.h"
#include "engine/io/image.h"
#include "engine/render/camera_2d.h"
#include "engine/render/egl_offscreen_context.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/render_server.h"
#include "engine/render/sprite.h"

namespace pello {
namespace {

constexpr int SPRITES = 10000;
constexpr int ATLASES = 4;
constexpr int POLYGONS = 200;

std::shared_ptr<Texture> make_atlas(int seed) {
    auto image = std::make_shared<Image>(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            image->set_pixel(x, y, Color(float((x + seed * 40) % 256) / 255, float(y) / 255, float(seed) / ATLASES, 1));
    auto t = Texture::from_image(image);
    t->repeat = true;
    return t;
}

// A deterministic scatter, so every run draws the same scene.
real_t scatter(int i, int salt, real_t range) { return std::fmod(real_t((i * 7919 + salt * 104729) % 100003), range); }

Camera2D* build_scene(SceneTree& tree) {
    Node* scene = tree.set_current_scene(std::make_unique<Node>());
    std::shared_ptr<Texture> atlases[ATLASES];
    for (int i = 0; i < ATLASES; ++i) atlases[i] = make_atlas(i);
    for (int i = 0; i < SPRITES; ++i) {
        auto s = std::make_unique<Sprite>();
        s->set_name("Sprite" + std::to_string(i));
        s->set_texture(atlases[i % ATLASES]);  // atlases interleaved: the worst order for batching
        s->set_region(true);
        s->set_region_rect(Rect2((i % 16) * 16, ((i / 16) % 16) * 16, 16, 16));
        s->set_position({scatter(i, 1, 2560), scatter(i, 2, 1440)});
        s->set_rotation(scatter(i, 3, 6.28));
        scene->add_child(std::move(s));
    }
    for (int i = 0; i < POLYGONS; ++i) {
        auto p = std::make_unique<Polygon2D>();
        p->set_name("Polygon" + std::to_string(i));
        std::vector<Vector2> outline;
        for (int k = 0; k < 8; ++k) {
            real_t r = k % 2 ? 30 : 60;
            outline.push_back(Vector2::from_angle(k * TAU / 8) * r);
        }
        p->set_polygon(outline);
        p->set_texture(atlases[i % ATLASES]);
        p->set_position({scatter(i, 4, 2560), scatter(i, 5, 1440)});
        scene->add_child(std::move(p));
    }
    auto* camera = scene->add_child<Camera2D>();
    camera->set_zoom({2, 2});  // the whole scattered area is in view: nothing is culled
    camera->set_position({1280, 720});
    camera->make_current();
    return camera;
}

void run_frames(benchmark::State& state, SceneTree& tree, Camera2D* camera, RenderTargetHandle target) {
    RenderServer& render = tree.service<RenderServer>();
    render.draw_frame(target, {1280, 720});  // first frame records every item's commands
    int frame = 0;
    for (auto _ : state) {
        camera->set_position({1280 + std::sin(frame * 0.05) * 40, 720});
        tree.frame_step(1.0 / 60);
        render.draw_frame(target, {1280, 720});
        ++frame;
    }
    const RenderStats& stats = render.get_stats();
    state.counters["draw_calls"] = stats.draw_calls;
    state.counters["draw_items"] = stats.draw_items;
    state.counters["vertices"] = stats.vertices;
    state.counters["cpu_ms_per_frame"] = stats.cpu_time * 1000;
}

void BM_DrawSubmission_Null(benchmark::State& state) {
    SceneTree tree;
    Camera2D* camera = build_scene(tree);
    run_frames(state, tree, camera, 0);
}
BENCHMARK(BM_DrawSubmission_Null)->Unit(benchmark::kMillisecond);

void BM_DrawSubmission_GL(benchmark::State& state) {
    std::string error;
    auto context = EglOffscreenContext::create(error);
    if (!context) {
        state.SkipWithError(("no off-screen GL: " + error).c_str());
        return;
    }
    SceneTree tree;
    auto backend = std::make_unique<GlRenderBackend>();
    RenderTargetHandle target = backend->render_target_create({1280, 720});
    RenderServer& render = tree.service<RenderServer>();
    render.set_backend(std::move(backend));
    Camera2D* camera = build_scene(tree);
    run_frames(state, tree, camera, target);
    tree.set_current_scene(std::make_unique<Node>());
    render.shutdown_backend();
}
BENCHMARK(BM_DrawSubmission_GL)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pello
