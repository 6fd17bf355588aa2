// The pello executable: parses the command line, registers every node kind, sets up the
// scene tree with its first scene, then runs it headless or in a window.

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/platform/command_line.h"
#include "engine/platform/headless_runner.h"
#include "engine/platform/register_engine_types.h"
#include "engine/platform/replay.h"
#include "engine/platform/replay_playback.h"
#include "engine/platform/sdl/sdl_main_loop.h"
#include "engine/platform/sdl/sdl_replay_loop.h"
#include "engine/platform/tree_setup.h"
#include "engine/render/render_server.h"
#include "engine/render/screenshot.h"
#include "game/classes/global/progress_keeper.h"
#include "game/classes/global/replay_keeper.h"
#include "game/classes/global/settings_keeper.h"
#include "game/classes/global/singleton.h"
#include "game/classes/global/window_icon.h"
#include "game/classes/serializers/level_code.h"
#include "game/classes/serializers/serializer.h"
#include "game/register_game_types.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/level_command.h"
#include "game/scenes/menus/level_designer/test_play_rewind.h"

namespace {

// The action map is project data; without it no action (and no input script) would work.
constexpr const char* INPUT_MAP_PATH = "res://project/input_map.json";
// Where the game starts without --scene.
constexpr const char* TITLE_SCENE = "scenes/menus/title/title";

}  // namespace

int main(int argc, char** argv) {
    using namespace pello;

    // `pello level ...` works on level files and codes and starts no game.
    if (argc >= 2 && std::string_view(argv[1]) == "level") {
        std::vector<std::string_view> words(argv + 2, argv + argc);
        return run_level_command(words, std::cout, std::cerr);
    }
    // --level-code CODE opens the designer with that level.
    std::vector<const char*> kept(argv, argv + argc);
    std::string level_code;
    for (size_t i = 1; i < kept.size(); ++i) {
        std::string_view word = kept[i];
        if (word == "--level-code" && i + 1 < kept.size()) {
            level_code = kept[i + 1];
            kept.erase(kept.begin() + ptrdiff_t(i), kept.begin() + ptrdiff_t(i) + 2);
            break;
        }
        if (word.rfind("--level-code=", 0) == 0) {
            level_code = word.substr(std::string_view("--level-code=").size());
            kept.erase(kept.begin() + ptrdiff_t(i));
            break;
        }
    }
    std::optional<Bytes> level_from_code;
    if (!level_code.empty()) {
        std::string why;
        level_from_code = LevelCode::decode(level_code, Serializer::LD_VERSION, &why);
        if (!level_from_code) {
            std::fprintf(stderr, "pello: --level-code: %s\n", why.c_str());
            return 1;
        }
    }
    argc = int(kept.size());
    argv = const_cast<char**>(kept.data());

    std::string error;
    std::optional<CommandLine> options = parse_command_line(argc, argv, &error);
    if (options && options->scene.empty()) options->scene = TITLE_SCENE;
    if (!options) {
        std::fprintf(stderr, "pello: %s\n", error.c_str());
        return EXIT_USAGE;
    }
    if (options->help) {
        std::fputs(command_line_usage(TITLE_SCENE).c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("pello %s\n", Singleton::VERSION);
        return 0;
    }

    if (!options->replay_info.empty()) {
        std::optional<Replay> replay = HeadlessRunner::load_replay(options->replay_info, &error);
        if (!replay) {
            std::fprintf(stderr, "pello: %s\n", error.c_str());
            return 1;
        }
        std::cout << replay_info(*replay).dump(2) << '\n';
        return 0;
    }

    // A replay is watched at the window size it was played at: what is on screen can matter.
    if (!options->replay_file.empty() && options->window == Vector2i()) {
        if (std::optional<Replay> replay = HeadlessRunner::load_replay(options->replay_file, &error))
            options->window = replay->view;
    }

    register_engine_types();
    register_game_types();

    SceneTree tree;
    ResourceCache& cache = ResourceCache::get();
    install_scene_loader(tree, cache);
    if (file_exists(INPUT_MAP_PATH) && !tree.get_input().get_input_map().load_from_file(INPUT_MAP_PATH, &error)) {
        log_error("pello: " + error);
        return 1;
    }

    // Headless, --window sets the size the game sees; set before the first scene's _ready.
    if (options->headless && options->window != Vector2i()) {
        tree.service<RenderServer>().set_window_size(options->window);
    }

    connect_engine_services(tree);
    install_game_globals(tree);
    if (SettingsKeeper* keeper = Singleton::of(*tree.get_root())->settings_keeper()) {
        // Scripted headless runs read the player's settings but never write them.
        keeper->writes_enabled = !options->headless;
        // The window opens as the player left it, unless the command line says otherwise.
        if (!options->headless && options->window == Vector2i()) options->window = keeper->settings().window_size;
        if (!options->headless) options->fullscreen = options->fullscreen || keeper->settings().fullscreen;
    }
    if (auto* progress = object_cast<ProgressKeeper>(Singleton::of(*tree.get_root())->get_node_or_null("Progress"))) {
        // Scripted headless runs read the player's progress but never write it.
        progress->writes_enabled = !options->headless;
    }
    // Runs in the window are recorded; headless runs are tests and tools.
    ReplayKeeper& replays = ReplayKeeper::install(tree);
    replays.set_enabled(!options->headless && options->replay_file.empty());
    // Test plays of the designer are recorded too; this is how they are made again.
    TestPlayRewind::install(tree);

    if (level_from_code) {
        if (Singleton* singleton = Singleton::of(*tree.get_root())) singleton->ld_buffer = *level_from_code;
        options->scene = LdMain::DESIGNER_SCENE;
    }
    // A replay brings its own scene; a recorded run starts its scene as a change of scene.
    if (options->replay_file.empty() && options->record_file.empty()) {
        std::unique_ptr<Node> scene = load_scene(options->scene, cache, &error);
        if (!scene) {
            log_error("pello: cannot load scene '" + options->scene + "': " + error);
            return 1;
        }
        tree.set_current_scene(std::move(scene), options->scene);
    }

    if (options->headless) {
        HeadlessRunner runner(tree, cache, std::cout);
        int status = runner.run(*options);
        if (status != 0 || options->screenshot.empty()) return status;
        Vector2i size = options->window.x > 0 ? options->window : Vector2i(1280, 720);
        if (!render_screenshot(tree, options->screenshot, size, error)) {
            log_error("pello: " + error);
            return 1;
        }
        return 0;
    }
    open_audio_device(tree);
    if (!options->replay_file.empty()) return run_replay_windowed(tree, cache, *options);
    std::optional<Image> icon = load_window_icon();
    int status = run_windowed(tree, *options, icon ? &*icon : nullptr);
    replays.finish("quit");
    return status;
}
