/*
 * Plays a recorded run in a window, paced by real time, and reports how it ended. The replay is
 * loaded and started before the window opens, so a bad file fails without one. Each frame then
 * turns key presses into transport commands, advances the transport by the time passed, and draws.
 * The recorded steps go through ReplayPlayback, while the keys reach only the viewer, so they
 * never mix with the replayed input.
 */
#include "engine/platform/sdl/sdl_replay_loop.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <iostream>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/command_line.h"
#include "engine/platform/headless_runner.h"
#include "engine/platform/replay_playback.h"
#include "engine/platform/replay_watch.h"
#include "engine/platform/sdl/frame_limiter.h"
#include "engine/platform/sdl/sdl_main_loop.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/render_server.h"

namespace pello {

namespace {

// Caps the time one frame may add, in seconds: after a 2 second stall the replay moves on by 0.25,
// not 2.
constexpr double MAX_FRAME_TIME = 0.25;

std::optional<ReplayTransport::Command> command_for(SDL_Keycode code) {
    using Command = ReplayTransport::Command;
    switch (code) {
        case SDLK_SPACE:
            return Command::TOGGLE_PAUSE;
        case SDLK_PERIOD:
        case SDLK_RIGHT:
            return Command::STEP;
        case SDLK_PLUS:
        // On many layouts plus is Shift and the equals key, and SDL reports the key without Shift,
        // so this case makes "+" work there.
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            return Command::FASTER;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return Command::SLOWER;
        case SDLK_ESCAPE:
            return Command::LEAVE;
        default:
            return std::nullopt;
    }
}

// Joins the transport to the window's title and the console. It keeps a reference to the window,
// which must therefore outlive it.
class ReplayViewer {
public:
    ReplayViewer(ReplayPlayback& playback, SdlWindow& window) : transport_(playback), window_(window) {}

    void say(const std::string& what) {
        // endl flushes, so a program reading the output through a pipe gets the line at once.
        std::cout << "replay: " << what << std::endl;
        SDL_SetWindowTitle(window_.handle(), ("Pello replay: " + what).c_str());
    }
    void key(SDL_Keycode code) {
        std::optional<ReplayTransport::Command> command = command_for(code);
        if (!command) return;
        std::string said = transport_.command(*command);
        // An empty answer means there is nothing to announce, so the title keeps its last text.
        if (!said.empty()) say(said);
    }
    void advance(double real_delta) { transport_.advance(real_delta); }
    bool stopped() const { return transport_.leaving(); }

private:
    ReplayTransport transport_;
    SdlWindow& window_;
};

}  // namespace

int run_replay_windowed(SceneTree& tree, ResourceCache& cache, const CommandLine& command_line) {
    std::string error;
    std::optional<Replay> replay = HeadlessRunner::load_replay(command_line.replay_file, &error);
    ReplayPlayback& playback = tree.service<ReplayPlayback>();
    // begin runs only when the file was loaded; either step can fill in the error logged below.
    if (!replay || !playback.begin(std::move(*replay), cache, &error)) {
        log_error("pello: --replay " + command_line.replay_file + ": " + error);
        return 1;
    }
    std::unique_ptr<SdlWindow> window = open_game_window(tree, command_line);
    if (!window) return 1;
    RenderServer& render = tree.service<RenderServer>();
    ReplayViewer viewer(playback, *window);
    FrameLimiter limiter(60.0);
    viewer.say("playing at 1x");
    bool reported = false;
    auto last = std::chrono::steady_clock::now();
    while (!viewer.stopped() && !tree.is_quitting()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) tree.quit(0);
            // Repeats are ignored, or holding Space would keep switching between paused and
            // playing.
            if (event.type == SDL_KEYDOWN && !event.key.repeat) viewer.key(event.key.keysym.sym);
        }
        auto now = std::chrono::steady_clock::now();
        double delta = std::min(std::chrono::duration<double>(now - last).count(), MAX_FRAME_TIME);
        last = now;
        viewer.advance(delta);
        // The loop goes on after the last step, so the flag keeps the end state from printing
        // every frame.
        if (playback.finished() && !reported) {
            reported = true;
            viewer.say("finished at step " + std::to_string(playback.steps_played()));
            std::cout << playback.end_state().dump() << std::endl;
        }
        if (!window->is_minimized()) {
            render.draw_frame(0, window->get_window_size());
            window->swap();
        }
        if (!window->has_vsync() || window->is_minimized()) limiter.wait();
    }
    // When the viewer leaves early, the state reached so far is printed instead, so the output has
    // one state line either way.
    if (!reported) std::cout << playback.end_state().dump() << std::endl;
    // The renderer must go before the window, whose destructor deletes the GL context.
    close_game_window(tree);
    if (!playback.divergence().empty()) {
        log_error("pello: " + command_line.replay_file + ": " + playback.divergence());
        return HeadlessRunner::EXIT_DIVERGED;
    }
    return 0;
}

}  // namespace pello
