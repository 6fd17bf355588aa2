// CPU time of a script trigger whose script takes 1,000 commands, run whole in one step as
// its trigger fires (reading the program, then running it), in the sample level with the
// tree set up as the game sets it up. The commands mix arithmetic with calls of the level's
// API (coins, level variables, showing and hiding a platform). Prints JSON unless another
// --benchmark_format is given. Target: under 0.5 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/register_engine_types.h"
#include "engine/platform/tree_setup.h"
#include "game/classes/script/script_trigger.h"
#include "game/register_game_types.h"

namespace pello {
namespace {

constexpr const char* ROOM = "scenes/levels/samples/script_cliffs";
constexpr int COMMANDS = 1000;

// COMMANDS lines, in rounds of five.
std::string program() {
    std::string text = "string-literal a BridgeA\n";
    for (int i = 1; i < COMMANDS / 5; ++i) {
        text += "calc x x + 1\n"
                "hc-call level give_coins.S 1\n"
                "hc-call level set_var.S n.S x\n"
                "hc-call-set y level get_var.S n.S\n";
        text += i % 2 ? "hc-call level show.S a\n" : "hc-call level hide.S a\n";
    }
    return "calc x 0\n" + text + "calc x x + 1\ncalc x x + 1\ncalc x x + 1\n";
}

void BM_TriggerScript1000Commands(benchmark::State& state) {
    SceneTree tree;
    std::string error;
    register_engine_types();
    register_game_types();
    install_scene_loader(tree, ResourceCache::get());
    if (!tree.get_input().get_input_map().load_from_file("res://project/input_map.json", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    connect_engine_services(tree);
    install_game_globals(tree);
    std::unique_ptr<Node> room = load_scene(ROOM, ResourceCache::get(), &error);
    if (!room) {
        state.SkipWithError(error.c_str());
        return;
    }
    tree.set_current_scene(std::move(room), ROOM);
    auto trigger = std::make_unique<ScriptTrigger>();
    trigger->set_name("Bench");
    trigger->script = program();
    trigger->when = "interact";
    trigger->once = false;
    trigger->set_position(Vector2(-5000, -5000));
    ScriptTrigger* t = tree.get_current_scene()->add_child(std::move(trigger));
    tree.physics_step();
    for (auto _ : state) {
        if (!t->fire() || t->level_script().running()) {
            state.SkipWithError("the script did not run whole in its step");
            return;
        }
    }
    state.counters["commands"] = COMMANDS;
}
BENCHMARK(BM_TriggerScript1000Commands)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pello
