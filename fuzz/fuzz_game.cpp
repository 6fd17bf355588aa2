/*
 * Keeps one game alive for the whole process and hands it to each fuzz input in a known state.
 * Process set-up comes first, then the tree gets its scene loader, input map, services and
 * globals, and last a scene. Later calls reuse that tree, clearing what the previous input left
 * before a new scene copy goes in.
 */
#include "fuzz/fuzz_game.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/platform/register_engine_types.h"
#include "engine/platform/tree_setup.h"
#include "game/classes/console/console.h"
#include "game/classes/global/singleton.h"
#include "game/register_game_types.h"

namespace pello::fuzz {

void set_up_process() {
    static bool done = false;
    if (done) return;
    done = true;
    set_log_sink([](LogLevel, std::string_view) {});
    static const std::filesystem::path user =
        std::filesystem::temp_directory_path() / ("pello-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(user);
    // Registered once the path is constructed, so at exit it runs before that static is destroyed.
    // A failed removal is ignored.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(user, ignored);
    });
    // The 1 replaces a value already in the environment.
    setenv("PELLO_USER_DIR", user.c_str(), 1);
    unsetenv("PELLO_WEBHOOK_URL");
    unsetenv("PELLO_FEEDBACK_URL");
    register_engine_types();
    register_game_types();
}

FuzzGame::FuzzGame(std::string_view scene) {
    set_up_process();
    install_scene_loader(tree, ResourceCache::get());
    if (!tree.get_input().get_input_map().load_from_file("res://project/input_map.json")) __builtin_trap();
    connect_engine_services(tree);
    install_game_globals(tree);
    start(scene);
}

FuzzGame& FuzzGame::fresh(std::string_view scene) {
    static FuzzGame* game = nullptr;
    if (!game) {
        // The constructor already starts the scene, so the first call needs no reset. The game is
        // never deleted.
        game = new FuzzGame(scene);
        return *game;
    }
    if (Singleton* singleton = Singleton::of(*game->tree.get_root())) {
        singleton->reset_game_state();
        if (Console* console = dynamic_cast<Console*>(singleton->console())) {
            console->set_open(false);
            console->log_text.clear();
            console->history.clear();
        }
    }
    // The tree outlives each input, so a pause or a held action would otherwise carry over into
    // the next one.
    game->tree.set_paused(false);
    game->tree.get_input().release_all();
    game->start(scene);
    return *game;
}

void FuzzGame::start(std::string_view scene) {
    std::unique_ptr<Node> root = load_scene(scene, ResourceCache::get());
    if (!root) __builtin_trap();
    tree.set_current_scene(std::move(root), std::string(scene));
}

void FuzzGame::step(int count) {
    for (int i = 0; i < count; ++i) {
        tree.physics_step();
        tree.frame_step(SceneTree::PHYSICS_DELTA);
    }
}

}  // namespace pello::fuzz
