#pragma once
// ReplayRecorder: records the tree's runs. A per-tree service; start() begins a run with its
// header filled in, and from the next physics step on each step adds the watched actions'
// masks (read from Input without a lookup by name), every check_every steps a cheap position
// hash, every TRACK_EVERY steps the player's place, and with detail every object's state hash.
// finish() closes the run with the full state hash of the scene as it ends. Steps made while
// the tree is paused (a menu open over the room) are marked paused, and a replay pauses in them
// too: their input arrives, but no object of the room steps.
//
// take() and resume() lift a run out and put it back to go on recording it: the game plays
// the run so far (watching it again) and then carries on from where the player was.
//
// ReplayHooks is where the game says what the engine cannot know: how to capture and restore
// its start state, where the player is, and how to make a scene from a designer level.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/tree_service.h"
#include "engine/platform/replay.h"

namespace pello {

class Node;

struct ReplayHooks : TreeService {
    // A header for a new run: the game's version and behaviour, the recorded actions, the
    // start state and seed as they are now.
    std::function<Replay()> new_header;
    // The game's values that a run starts from (totals, flags, the generator).
    std::function<Json()> capture_start;
    // Puts them back before a replay's scene is made; false with `error` set if they do not fit.
    std::function<bool(const Json& start, std::string* error)> apply_start;
    // The player's place in the current scene, if there is a player.
    std::function<std::optional<Vector2>()> player_position;
    // The scene of a replay of a designer level; null with `error` set when it cannot be made.
    std::function<std::unique_ptr<Node>(const Replay& replay, std::string* error)> make_level_scene;
};

class ReplayRecorder : public TreeService {
public:
    // Begins a run; `header` has everything but the input and checks. With `detail` every
    // object's hash is kept at every step (the regression set and the determinism tests).
    void start(Replay header, bool detail = false);
    bool is_recording() const { return recording_; }
    // The run so far.
    const Replay& current() const { return replay_; }
    // Ends the run; its end hash is the full state hash of the scene now (called as the scene
    // is about to change, or after the last frame).
    Replay finish(std::string outcome);
    // Drops the run without a result.
    void cancel();
    // The run so far, recording stopped; resume(run) goes on recording it from its last step.
    Replay take();
    void resume(Replay run);

    void before_physics(double delta) override;
    void after_physics(double delta) override;

private:
    void record_detail(const Node& scene);

    Replay replay_;
    bool recording_ = false;
    bool detail_ = false;
    bool stepped_ = false;  // a step began since start
    std::unordered_map<std::string, uint32_t> detail_index_;
    std::vector<uint16_t> detail_last_;
    std::vector<bool> detail_seen_;
};

}  // namespace pello
