// The level designer at scale, with the designer scene set up as the game sets it up.
//   save and check: a level of 10,000 items and a terrain floor written as a level file and
//   run through the level checker (target: under 100 ms)
//   undo of a paste: 1,000 items pasted from a level code, then undone (target: under 5 ms);
//   the paste itself is not timed
// Prints JSON unless another --benchmark_format is given.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/register_engine_types.h"
#include "engine/platform/tree_setup.h"
#include "engine/render/polygon_2d.h"
#include "game/classes/ld_item/ld_item.h"
#include "game/register_game_types.h"
#include "game/scenes/menus/level_designer/designer_session.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/level_checker.h"
#include "game/scenes/menus/level_designer/level_model.h"

namespace pello {
namespace {

constexpr const char* DESIGNER = "scenes/menus/level_designer/level_designer";

struct Designer {
    SceneTree tree;
    LdMain* main = nullptr;
    Designer() {
        static bool registered = [] {
            register_engine_types();
            register_game_types();
            return true;
        }();
        (void)registered;
        std::string error;
        install_scene_loader(tree, ResourceCache::get());
        tree.get_input().get_input_map().load_from_file("res://project/input_map.json", &error);
        connect_engine_services(tree);
        install_game_globals(tree);
        std::unique_ptr<Node> scene = load_scene(DESIGNER, ResourceCache::get(), &error);
        main = static_cast<LdMain*>(scene.get());
        tree.set_current_scene(std::move(scene), DESIGNER);
        tree.physics_step();
        tree.frame_step(SceneTree::PHYSICS_DELTA);
    }
    // `count` coins in rows above a floor, put down as the designer puts items down.
    void fill(int count) {
        main->place_polygon(PolygonKind::TERRAIN, 0, {{0, 0}, {40000, 0}, {40000, 64}, {0, 64}, {0, 0}});
        Node2D* items = main->get_items_container();
        for (int i = 0; i < count; ++i) {
            auto item = std::make_unique<LdItem>();
            item->item_id = 2;
            for (const auto& [label, value] : main->catalogue.initial_values(2)) item->set_property(label.as_string(), value);
            item->set_property("Position", Variant(Vector2(16 + (i % 2000) * 16, -16 - (i / 2000) * 24)));
            items->add_child(std::move(item));
        }
        main->record_change();
    }
};

void BM_SaveAndCheck10000Items(benchmark::State& state) {
    Designer d;
    d.fill(10000);
    size_t problems = 0;
    for (auto _ : state) {
        Bytes bytes = d.main->level_bytes();
        std::optional<LevelModel> model = LevelModel::read(bytes, d.main->catalogue, nullptr);
        problems = model ? LevelChecker::check(*model).size() : 0;
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["items"] = 10000;
    state.counters["problems"] = double(problems);
}
BENCHMARK(BM_SaveAndCheck10000Items)->Unit(benchmark::kMillisecond);

void BM_UndoOfA1000ItemPaste(benchmark::State& state) {
    Designer d;
    Designer source;
    source.fill(1000);
    std::vector<Node*> all = source.main->level_objects(0);
    std::string code = source.main->code_of(all);
    for (auto _ : state) {
        state.PauseTiming();
        d.main->paste_code(code, Vector2(0, -400));
        d.tree.frame_step(SceneTree::PHYSICS_DELTA);
        state.ResumeTiming();
        d.main->undo();
        state.PauseTiming();
        // The undone items are freed at the end of the frame, as in the game.
        d.tree.frame_step(SceneTree::PHYSICS_DELTA);
        state.ResumeTiming();
    }
    state.counters["items"] = 1000;
}
BENCHMARK(BM_UndoOfA1000ItemPaste)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pello
