#include "engine/platform/sdl/sdl_main_loop.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/command_line.h"
#include "engine/platform/replay_watch.h"
#include "engine/platform/sdl/frame_limiter.h"
#include "engine/platform/sdl/sdl_gamepads.h"
#include "engine/platform/sdl/sdl_input_translator.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/platform/sdl/virtual_pad.h"
#include "engine/platform/sdl/window_probe.h"
#include "engine/platform/tree_setup.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/render_server.h"

namespace pello {

namespace {
// A frame longer than this (a stall, a drag of the window) counts as this long.
constexpr double MAX_FRAME_TIME = 0.25;
}

std::unique_ptr<SdlWindow> open_game_window(SceneTree& tree, const CommandLine& command_line, const Image* icon) {
    WindowSettings settings;
    if (command_line.window.x > 0 && command_line.window.y > 0) settings.size = command_line.window;
    settings.fullscreen = command_line.fullscreen;
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::create(settings, error);
    if (!window) {
        log_error("run_windowed: " + error + " (use --headless to run without a window)");
        return nullptr;
    }
    if (icon) window->set_icon(*icon);
    auto backend = std::make_unique<GlRenderBackend>();
    if (!backend->ok()) {
        log_error("run_windowed: " + backend->error());
        return nullptr;
    }
    RenderServer& render = tree.service<RenderServer>();
    render.set_backend(std::move(backend));
    render.set_window_control(window.get());
    render.set_release_uploaded_images(true);
    return window;
}

void close_game_window(SceneTree& tree) {
    RenderServer& render = tree.service<RenderServer>();
    render.set_window_control(nullptr);
    render.shutdown_backend();  // while the context is still current
}

int run_windowed(SceneTree& tree, const CommandLine& command_line, const Image* icon) {
    std::unique_ptr<SdlWindow> window = open_game_window(tree, command_line, icon);
    if (!window) return 1;
    RenderServer& render = tree.service<RenderServer>();

    // Before the first events, so pads plugged in at start are known by their mappings.
    SdlGamepads::add_user_mappings();
    SdlGamepads gamepads;
    SdlInputTranslator translator;
    FrameLimiter limiter(60.0);
    std::vector<InputEvent> events;
    auto last = std::chrono::steady_clock::now();
    auto fps_since = last;
    int fps_frames = 0;
    SDL_StartTextInput();
    connect_clipboard(
        tree, [](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
        []() {
            char* text = SDL_GetClipboardText();
            std::string out = text ? text : "";
            SDL_free(text);
            return out;
        });

    // A pad made in software, for tests that play with a gamepad alone.
    VirtualPad pad;
    std::unique_ptr<WindowProbe> probe;
    if (command_line.probe) {
        probe = std::make_unique<WindowProbe>(tree, [&window]() {
            Json info = Json::object();
            info["id"] = window->x11_window_id();
            Vector2i size = window->get_window_size();
            info["size"] = Json::array({size.x, size.y});
            return info;
        });
        probe->add_verb("pad", [&pad](const std::string& rest) { return pad.command(rest); });
    }

    while (!tree.is_quitting()) {
        // Every waiting event is translated before any is handed on: a typed character
        // arrives as its own SDL event after its key press and joins that press.
        SDL_Event event;
        events.clear();
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) tree.quit(0);
            if (gamepads.handle_event(event, tree.get_input())) continue;
            translator.translate(event, window->get_window_size(), gamepads.device_map(), events);
        }
        // While a replay is watched in the game, it takes the keys and plays the steps; the
        // game's own input gets nothing, or it would play into the replay.
        ReplayWatch* watch = tree.find_service<ReplayWatch>();
        for (InputEvent& e : events) {
            if (watch && watch->active()) {
                watch->key(e);
                continue;
            }
            window_event_to_view(tree, e);
            tree.input_event(e);
        }
        watch = tree.find_service<ReplayWatch>();
        const bool watching = watch && watch->active();
        auto now = std::chrono::steady_clock::now();
        double delta = std::min(std::chrono::duration<double>(now - last).count(), MAX_FRAME_TIME);
        last = now;
        if (++fps_frames, now - fps_since >= std::chrono::seconds(1)) {
            render.set_fps(fps_frames / std::chrono::duration<double>(now - fps_since).count());
            fps_since = now;
            fps_frames = 0;
        }
        if (watching)
            watch->advance(delta);
        else
            tree.iteration(delta);
        if (tree.is_quitting()) break;
        if (!window->is_minimized()) {
            render.draw_frame(0, window->get_window_size());
            window->swap();
        }
        if (probe) probe->answer_pending();
        // A minimised window presents nothing, and vsync then paces nothing either.
        if (!window->has_vsync() || window->is_minimized()) limiter.wait();
    }

    SDL_StopTextInput();
    close_game_window(tree);
    return tree.get_exit_code();
}

}  // namespace pello
