// A soak run: the game set up as the executable sets it up, playing with random input for a
// given time, going round the title and every room (and wherever the input takes it from
// there: menus, the designer, the console, the feedback form). Every simulated minute it
// prints a JSON line with the steps made and the resident memory; at the end a summary
// line compares the memory after the first minutes (once every room has been loaded and its
// art cached) with the memory at the end.
//
//   pello_soak [--minutes M] [--seed S]      M minutes of wall-clock time (default 30)
//
// Random input means each step presses or lets go of game actions at random, holding them
// for a while as a player would. Actions that only print or change the window are left out.
// Quitting from the pause menu only raises the tree's quit flag, which this loop does not
// obey: it plays on, and the summary says whether a quit was asked for.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/platform/register_engine_types.h"
#include "engine/platform/tree_setup.h"
#include "game/register_game_types.h"

namespace {

using namespace pello;

// The title, the lobby and every room of every course (data/scenes/levels/courses.json).
constexpr const char* ROOMS[] = {"scenes/menus/title/title",
                                 "scenes/levels/tutorial_1/tutorial_1_1",
                                 "scenes/levels/tutorial_1/tutorial_1_2",
                                 "scenes/levels/castle/lobby/castle_lobby",
                                 "scenes/levels/mountain_1/mountain_1_1",
                                 "scenes/levels/mountain_1/mountain_1_2",
                                 "scenes/levels/mountain_1/mountain_1_3",
                                 "scenes/levels/lake_1/lake_1_1",
                                 "scenes/levels/lake_1/lake_1_2",
                                 "scenes/levels/lake_1/lake_1_3",
                                 "scenes/levels/fortress_1/fortress_1_1",
                                 "scenes/levels/fortress_1/fortress_1_2",
                                 "scenes/levels/fortress_1/fortress_1_3"};
constexpr std::string_view LEFT_OUT[] = {"dump", "fullscreen", "screen+", "screen-"};
// Steps in each room before the next one is loaded, whatever the input did meanwhile.
constexpr int STEPS_PER_ROOM = 60 * 60;
// How long the memory is left to settle before it is taken as the base.
constexpr int SETTLE_MINUTES = 3;

long resident_kb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

void load_room(SceneTree& tree, const char* room) {
    std::string error;
    std::unique_ptr<Node> scene = load_scene(room, ResourceCache::get(), &error);
    if (!scene) {
        std::fprintf(stderr, "pello_soak: %s: %s\n", room, error.c_str());
        std::exit(1);
    }
    tree.set_current_scene(std::move(scene), room);
}

}  // namespace

int main(int argc, char** argv) {
    double minutes = 30;
    unsigned seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--minutes") == 0) minutes = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--seed") == 0) seed = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
    }
    // The game's own lines would drown the figures; errors still reach standard error.
    set_log_sink([](LogLevel level, std::string_view text) {
        if (level == LogLevel::ERROR) std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
    });
    register_engine_types();
    register_game_types();
    SceneTree tree;
    install_scene_loader(tree, ResourceCache::get());
    std::string error;
    if (!tree.get_input().get_input_map().load_from_file("res://project/input_map.json", &error)) {
        std::fprintf(stderr, "pello_soak: %s\n", error.c_str());
        return 1;
    }
    connect_engine_services(tree);
    install_game_globals(tree);

    std::vector<std::string> actions;
    for (const std::string& name : tree.get_input().get_input_map().get_actions()) {
        if (std::find(std::begin(LEFT_OUT), std::end(LEFT_OUT), name) == std::end(LEFT_OUT)) actions.push_back(name);
    }
    std::mt19937 rng(seed);
    std::uniform_int_distribution<size_t> pick(0, actions.size() - 1);
    std::uniform_int_distribution<int> chance(0, 99);

    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double, std::ratio<60>>(minutes);
    long steps = 0, base_kb = -1, peak_kb = 0;
    size_t room = 0;
    int next_report = 1;
    load_room(tree, ROOMS[0]);
    while (std::chrono::steady_clock::now() < end) {
        if (steps % STEPS_PER_ROOM == 0 && steps > 0) load_room(tree, ROOMS[++room % std::size(ROOMS)]);
        // About one change of input every four steps; a press is held until a later change.
        if (chance(rng) < 25) {
            const std::string& action = actions[pick(rng)];
            if (tree.get_input().is_action_pressed(action)) {
                tree.get_input().action_release(action);
            } else {
                tree.get_input().action_press(action);
            }
        }
        tree.physics_step();
        tree.frame_step(SceneTree::PHYSICS_DELTA);
        ++steps;
        const double elapsed =
            std::chrono::duration<double, std::ratio<60>>(std::chrono::steady_clock::now() - start).count();
        if (elapsed >= next_report) {
            const long kb = resident_kb();
            peak_kb = std::max(peak_kb, kb);
            if (next_report == SETTLE_MINUTES) base_kb = kb;
            std::printf("{\"minute\":%d,\"steps\":%ld,\"rooms_loaded\":%zu,\"rss_kb\":%ld}\n", next_report, steps,
                        room + 1, kb);
            std::fflush(stdout);
            ++next_report;
        }
    }
    const long end_kb = resident_kb();
    std::printf(
        "{\"minutes\":%g,\"steps\":%ld,\"rss_after_settling_kb\":%ld,\"rss_end_kb\":%ld,\"rss_peak_kb\":%ld,"
        "\"growth_after_settling_kb\":%ld,\"quit_asked\":%s}\n",
        minutes, steps, base_kb, end_kb, std::max(peak_kb, end_kb), base_kb < 0 ? 0 : end_kb - base_kb,
        tree.is_quitting() ? "true" : "false");
    return 0;
}
