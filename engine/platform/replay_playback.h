#pragma once
// ReplayPlayback: plays a replay in a tree, step by step, and tells whether it plays the run
// it recorded. begin() refuses a replay of another game behaviour, puts the start state
// back and makes the scene; each step() applies the recorded input, runs one physics step and
// one frame of 1/60 s (as the headless runner does) and compares the checks and, when the
// replay has them, every object's hash. The first difference is kept: its step and, with
// detail, the first object (in tree order) that differs.
//
// The end hash is taken when the scene is about to change after the last step (the run left
// its room), else when end_state() is asked after the last step.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/tree_service.h"
#include "engine/platform/replay.h"

namespace pello {

class Node;
class ResourceCache;

class ReplayPlayback : public TreeService {
public:
    // What this build plays; a replay of another behaviour is refused.
    static void set_build_behaviour(SceneTree& tree, std::string behaviour);

    // Makes `scene` current as a change of scene in play does: at the end of a frame, followed
    // by the calls it queued as it started. A recorded run and its replay both start so.
    static void start_scene(SceneTree& tree, std::unique_ptr<Node> scene, const std::string& path);

    bool begin(Replay replay, ResourceCache& cache, std::string* error);
    bool is_playing() const { return input_ != nullptr; }
    // One step; false (and nothing done) once every recorded step has been played.
    bool step();
    bool finished() const { return input_ && input_->steps_applied() >= replay_.steps; }
    uint64_t steps_played() const { return input_ ? input_->steps_applied() : 0; }
    const Replay& replay() const { return replay_; }
    // "" while the run plays the same.
    const std::string& divergence() const { return divergence_; }
    // The end as one JSON object: steps, end hash and the recorded one, where it first differed.
    Json end_state();
    // Stops playing; the tree keeps its scene.
    void stop();

    void after_physics(double delta) override;
    void scene_changing(const std::string& next_path) override;

private:
    void diverge(uint64_t step, const std::string& what);
    void compare_detail(uint64_t step);

    Replay replay_;
    std::unique_ptr<ReplayInput> input_;
    std::string behaviour_;
    std::string divergence_;
    std::optional<uint64_t> diverged_at_;
    std::string first_object_;
    std::optional<uint32_t> end_hash_;
    std::vector<uint16_t> expected_;  // per detail object, its hash at the current step
};

}  // namespace pello
