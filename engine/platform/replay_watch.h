#pragma once
// Watching a replay: ReplayTransport is how it is being watched (playing or paused, at 0.25x
// to 4x, one step at a time while paused), over a ReplayPlayback. Keys: Space pauses and
// resumes, "." or Right plays one step while paused, + and - set the speed, Escape leaves.
//
// ReplayWatch plays a replay inside the running game (watching the last run again): while it
// is active the window loop hands it the frame's time and the keys pressed, and the game's own
// input gets nothing. It ends when the replay has played to its last step or the watcher
// leaves; then `leave` runs, and the game carries on from there.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/tree_service.h"
#include "engine/input/key.h"
#include "engine/platform/replay.h"

namespace pello {

class InputEvent;
class ReplayPlayback;
class ResourceCache;

class ReplayTransport {
public:
    enum class Command { TOGGLE_PAUSE, STEP, FASTER, SLOWER, LEAVE };
    static constexpr std::array<double, 5> SPEEDS = {0.25, 0.5, 1, 2, 4};

    static std::optional<Command> command_for(Key key);

    explicit ReplayTransport(ReplayPlayback& playback) : playback_(playback) {}
    // Carries the command out; what changed, for the watcher ("paused at step 120"), or "".
    std::string command(Command command);
    // Plays the steps `real_delta` seconds of wall time are worth at the speed chosen.
    void advance(double real_delta);
    bool paused() const { return paused_; }
    double speed() const { return SPEEDS[speed_]; }
    bool leaving() const { return leave_; }
    // "1x", "0.25x".
    static std::string speed_text(double speed);

private:
    static constexpr size_t NORMAL_SPEED = 2;
    ReplayPlayback& playback_;
    size_t speed_ = NORMAL_SPEED;
    double accumulator_ = 0;
    bool paused_ = false;
    bool leave_ = false;
};

class ReplayWatch : public TreeService {
public:
    // Begins playing `replay` in place of the game, from the next advance(); false with `error`
    // set when a watch is already going on.
    bool start(Replay replay, ResourceCache& cache, std::function<void()> leave, std::string* error);
    bool active() const { return transport_.has_value(); }
    // A key the watcher pressed.
    void key(const InputEvent& event);
    // A frame of `real_delta` seconds; ends the watch at the last step or when asked to leave.
    void advance(double real_delta);
    // What the watcher is told: "playing at 1x", "paused at step 120".
    const std::string& status() const { return status_; }
    const ReplayTransport* transport() const { return transport_ ? &*transport_ : nullptr; }
    // Called when the status changes by a key or the watch ends (the window draws no frames of
    // the game while the replay is paused, so whoever shows the status hears it here).
    std::function<void()> on_change;

private:
    void end();
    std::optional<Replay> pending_;
    ResourceCache* cache_ = nullptr;
    std::optional<ReplayTransport> transport_;
    std::function<void()> leave_;
    std::string status_;
};

}  // namespace pello
