/*
 * Lets someone watch a replay inside the running game. ReplayWatch::start() only stores the
 * replay; the next advance() begins it in ReplayPlayback, and later ones pass the frame's time to
 * ReplayTransport, which turns it into whole physics steps. Keys go through key() to the
 * transport, and its answer becomes the status text. Both the last step and a wish to leave are
 * acted on in advance(), through end().
 */
#include "engine/platform/replay_watch.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_event.h"
#include "engine/platform/replay_playback.h"

namespace pello {

std::optional<ReplayTransport::Command> ReplayTransport::command_for(Key key) {
    switch (key) {
        case Key::Space:
            return Command::TOGGLE_PAUSE;
        case Key::Period:
        case Key::Right:
            return Command::STEP;
        case Key::Equal:
        case Key::KpAdd:
            return Command::FASTER;
        case Key::Minus:
        case Key::KpSubtract:
            return Command::SLOWER;
        case Key::Escape:
            return Command::LEAVE;
        default:
            return std::nullopt;
    }
}

std::string ReplayTransport::speed_text(double speed) {
    char text[16];
    std::snprintf(text, sizeof text, "%gx", speed);
    return text;
}

std::string ReplayTransport::command(Command command) {
    switch (command) {
        case Command::TOGGLE_PAUSE:
            paused_ = !paused_;
            return paused_ ? "paused at step " + std::to_string(playback_.steps_played())
                           : "playing at " + speed_text(speed());
        case Command::STEP:
            // While paused, advance() plays nothing, so this is the one way forward. After the
            // last step step() returns false, and the empty answer leaves the status as it was.
            if (paused_ && playback_.step()) return "step " + std::to_string(playback_.steps_played());
            return "";
        case Command::FASTER:
            if (speed_ + 1 < SPEEDS.size()) ++speed_;
            return "speed " + speed_text(speed());
        case Command::SLOWER:
            if (speed_ > 0) --speed_;
            return "speed " + speed_text(speed());
        case Command::LEAVE:
            leave_ = true;
            return "";
    }
    return "";
}

void ReplayTransport::advance(double real_delta) {
    // Time saved up is dropped, so resuming does not start with a leftover part of a step.
    if (paused_ || playback_.finished()) {
        accumulator_ = 0;
        return;
    }
    accumulator_ += real_delta * speed();
    // At 2x a frame of 1/60 s is worth two steps. After a long frame at most 16 are played: 0.1 s
    // at 4x is worth about 24, and the rest is dropped below instead of being chased in later
    // frames.
    for (int n = 0; accumulator_ >= SceneTree::PHYSICS_DELTA && n < 16; ++n) {
        accumulator_ -= SceneTree::PHYSICS_DELTA;
        if (!playback_.step()) break;
    }
    if (accumulator_ >= SceneTree::PHYSICS_DELTA) accumulator_ = 0;
}

bool ReplayWatch::start(Replay replay, ResourceCache& cache, std::function<void()> leave, std::string* error) {
    if (active()) {
        *error = "a replay is already being watched";
        return false;
    }
    pending_ = std::move(replay);
    // The cache is kept by address and used in the next advance(), so it must live until then.
    cache_ = &cache;
    transport_.emplace(get_tree()->service<ReplayPlayback>());
    leave_ = std::move(leave);
    status_ = "playing at 1x";
    return true;
}

void ReplayWatch::key(const InputEvent& event) {
    // Echoes are ignored, so holding Space toggles the pause once.
    if (!transport_ || event.type != InputEventType::Key || !event.is_pressed() || event.is_echo()) return;
    std::optional<ReplayTransport::Command> command = ReplayTransport::command_for(event.keycode);
    if (!command) return;
    std::string said = transport_->command(*command);
    if (!said.empty()) status_ = said;
    if (on_change) on_change();
}

void ReplayWatch::advance(double real_delta) {
    if (!transport_) return;
    if (pending_) {
        // The scene is changed here, between two iterations of the tree, never inside one.
        std::string error;
        Replay replay = std::move(*pending_);
        // Emptied before begin(), as a moved-from optional still holds a value and would begin
        // again next frame.
        pending_.reset();
        if (!get_tree()->service<ReplayPlayback>().begin(std::move(replay), *cache_, &error)) {
            log_error("replay: cannot watch it: " + error);
            // A replay that cannot begin still runs `leave`, so the caller gets control back as
            // after a full watch.
            end();
        }
        return;
    }
    transport_->advance(real_delta);
    if (transport_->leaving() || get_tree()->service<ReplayPlayback>().finished()) end();
}

void ReplayWatch::end() {
    transport_.reset();
    status_.clear();
    // The callback is moved out and the watch is already inactive when it runs, so `leave` may
    // call start() again without its new state being wiped here.
    std::function<void()> leave = std::move(leave_);
    leave_ = nullptr;
    if (leave) leave();
    if (on_change) on_change();
}

}  // namespace pello
