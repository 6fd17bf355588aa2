// Loading a room: from its scene file to the end of its first step (the scene read and made,
// the nodes in the tree and ready, one physics step and one frame), for the castle lobby and
// every room of the course list, with the tree set up as the game sets it up. Target: under
// 50 ms a room.
//
//   BM_RoomLoad/<room>        the room's own file read and parsed anew; the scenes and pictures
//                             it shares with other rooms (the player, the HUD, the terrain) stay
//                             cached, as they are when the player arrives from another room
//   BM_RoomLoad/<room>/first  the whole resource cache emptied first: every file the room needs
//                             read from disk, as for the first room of a run
//
// The old room is freed outside the timing, as the sweep between rooms hides it.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/platform/register_engine_types.h"
#include "engine/platform/tree_setup.h"
#include "engine/render/render_server.h"
#include "game/classes/global/course_list.h"
#include "game/register_game_types.h"

namespace pello {

namespace {

bool set_up(SceneTree& tree, std::string& error) {
    register_engine_types();
    register_game_types();
    install_scene_loader(tree, ResourceCache::get());
    if (!tree.get_input().get_input_map().load_from_file("res://project/input_map.json", &error)) return false;
    tree.service<RenderServer>().set_window_size({1920, 1080});
    connect_engine_services(tree);
    install_game_globals(tree);
    tree.set_current_scene(std::make_unique<Node>());
    tree.physics_step();
    tree.frame_step(SceneTree::PHYSICS_DELTA);
    return true;
}

void load_room(benchmark::State& state, const std::string& room, bool first) {
    SceneTree tree;
    std::string error;
    if (!set_up(tree, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    ResourceCache& cache = ResourceCache::get();
    const std::string file = scene_file_path(room);
    for (auto _ : state) {
        state.PauseTiming();
        tree.set_current_scene(std::make_unique<Node>());
        tree.frame_step(SceneTree::PHYSICS_DELTA);
        if (first) {
            cache.clear();
        } else {
            cache.forget(file);
        }
        state.ResumeTiming();
        std::unique_ptr<Node> scene = load_scene(room, cache, &error);
        if (!scene) {
            state.SkipWithError(error.c_str());
            return;
        }
        tree.set_current_scene(std::move(scene), room);
        tree.physics_step();
        tree.frame_step(SceneTree::PHYSICS_DELTA);
    }
    tree.set_current_scene(std::make_unique<Node>());
}

}  // namespace

// The lobby, then each course's rooms in the list's order; rooms not built yet are left out.
void register_room_load_benchmarks() {
    std::vector<std::string> rooms;
    const CourseList& list = CourseList::get();
    if (!list.lobby.empty()) rooms.push_back(list.lobby);
    for (const CourseInfo& course : list.courses) {
        for (const CourseRoom& room : course.rooms) rooms.push_back(room.scene);
    }
    for (const std::string& room : rooms) {
        if (!file_exists(scene_file_path(room))) continue;
        const std::string name = room.substr(room.rfind('/') + 1);
        for (bool first : {false, true}) {
            benchmark::RegisterBenchmark(("BM_RoomLoad/" + name + (first ? "/first" : "")).c_str(),
                                         [room, first](benchmark::State& state) { load_room(state, room, first); })
                ->Unit(benchmark::kMillisecond);
        }
    }
}

}  // namespace pello
