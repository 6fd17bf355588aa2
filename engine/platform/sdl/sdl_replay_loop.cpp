#include "engine/platform/sdl/sdl_replay_loop.h"

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/command_line.h"
#include "engine/platform/headless_runner.h"
#include "engine/platform/replay_playback.h"
#include "engine/platform/sdl/frame_limiter.h"
#include "engine/platform/sdl/sdl_main_loop.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/render_server.h"

namespace pello {

namespace {

constexpr std::array<double, 5> SPEEDS = {0.25, 0.5, 1, 2, 4};
constexpr size_t NORMAL_SPEED = 2;
constexpr double MAX_FRAME_TIME = 0.25;

std::string speed_text(double speed) {
    char text[16];
    std::snprintf(text, sizeof text, "%gx", speed);
    return text;
}

class ReplayViewer {
public:
    ReplayViewer(ReplayPlayback& playback, SdlWindow& window) : playback_(playback), window_(window) {}

    void say(const std::string& what) {
        std::cout << "replay: " << what << std::endl;
        SDL_SetWindowTitle(window_.handle(), ("Pello replay: " + what).c_str());
    }
    void key(SDL_Keycode code) {
        switch (code) {
            case SDLK_SPACE:
                paused_ = !paused_;
                say(paused_ ? "paused at step " + std::to_string(playback_.steps_played())
                            : "playing at " + speed_text(SPEEDS[speed_]));
                break;
            case SDLK_PERIOD:
            case SDLK_RIGHT:
                if (paused_ && playback_.step()) say("step " + std::to_string(playback_.steps_played()));
                break;
            case SDLK_PLUS:
            case SDLK_EQUALS:
            case SDLK_KP_PLUS:
                if (speed_ + 1 < SPEEDS.size()) ++speed_;
                say("speed " + speed_text(SPEEDS[speed_]));
                break;
            case SDLK_MINUS:
            case SDLK_KP_MINUS:
                if (speed_ > 0) --speed_;
                say("speed " + speed_text(SPEEDS[speed_]));
                break;
            case SDLK_ESCAPE:
                stop_ = true;
                break;
            default:
                break;
        }
    }
    // Plays the steps due after `real_delta` seconds.
    void advance(double real_delta) {
        if (paused_ || playback_.finished()) {
            accumulator_ = 0;
            return;
        }
        accumulator_ += real_delta * SPEEDS[speed_];
        for (int n = 0; accumulator_ >= SceneTree::PHYSICS_DELTA && n < 16; ++n) {
            accumulator_ -= SceneTree::PHYSICS_DELTA;
            if (!playback_.step()) break;
        }
        if (accumulator_ >= SceneTree::PHYSICS_DELTA) accumulator_ = 0;
    }
    bool stopped() const { return stop_; }

private:
    ReplayPlayback& playback_;
    SdlWindow& window_;
    size_t speed_ = NORMAL_SPEED;
    double accumulator_ = 0;
    bool paused_ = false;
    bool stop_ = false;
};

}  // namespace

int run_replay_windowed(SceneTree& tree, ResourceCache& cache, const CommandLine& command_line) {
    std::string error;
    std::optional<Replay> replay = HeadlessRunner::load_replay(command_line.replay_file, &error);
    ReplayPlayback& playback = tree.service<ReplayPlayback>();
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
            if (event.type == SDL_KEYDOWN && !event.key.repeat) viewer.key(event.key.keysym.sym);
        }
        auto now = std::chrono::steady_clock::now();
        double delta = std::min(std::chrono::duration<double>(now - last).count(), MAX_FRAME_TIME);
        last = now;
        viewer.advance(delta);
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
    if (!reported) std::cout << playback.end_state().dump() << std::endl;
    close_game_window(tree);
    if (!playback.divergence().empty()) {
        log_error("pello: " + command_line.replay_file + ": " + playback.divergence());
        return HeadlessRunner::EXIT_DIVERGED;
    }
    return 0;
}

}  // namespace pello
