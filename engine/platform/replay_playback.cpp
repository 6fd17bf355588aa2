/*
 * Plays a recorded run back in a scene tree and notes where it first goes another way. begin()
 * puts back the start state, makes the scene and ties a ReplayInput to the stored replay. Each
 * step() then feeds in one step of input and runs the tree, during which after_physics() compares
 * hashes. Differences go through diverge(), which keeps the first and ignores later ones. The end
 * hash is compared in end_state(), so a run counts as the same only after that call.
 */
#include "engine/platform/replay_playback.h"

#include <unordered_map>

#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/replay_recorder.h"
#include "engine/platform/state_hash.h"

namespace pello {

void ReplayPlayback::set_build_behaviour(SceneTree& tree, std::string behaviour) {
    tree.service<ReplayPlayback>().behaviour_ = std::move(behaviour);
}

void ReplayPlayback::start_scene(SceneTree& tree, std::unique_ptr<Node> scene, const std::string& path) {
    tree.change_scene_to(std::move(scene), path);
    tree.frame_step(SceneTree::PHYSICS_DELTA);
}

bool ReplayPlayback::begin(Replay replay, ResourceCache& cache, std::string* error) {
    // While behaviour_ is empty no replay is refused here, whatever behaviour it names.
    if (!behaviour_.empty() && replay.behaviour != behaviour_) {
        *error = "recorded by game " + replay.game_version + " with behaviour " + replay.behaviour +
                 "; this build plays behaviour " + behaviour_ + " and cannot prove it plays the same run";
        return false;
    }
    SceneTree& tree = *get_tree();
    ReplayHooks* hooks = tree.find_service<ReplayHooks>();
    // The start state goes in before the scene is made, so anything that reads it while being
    // built finds the recorded values. Without the hook the state stays as it is.
    if (hooks && hooks->apply_start && !hooks->apply_start(replay.start, error)) return false;

    std::unique_ptr<Node> scene;
    if (!replay.level.empty()) {
        if (!hooks || !hooks->make_level_scene) {
            *error = "this build cannot play designer levels";
            return false;
        }
        scene = hooks->make_level_scene(replay, error);
    } else {
        std::string why;
        scene = load_scene(replay.scene, cache, &why);
        if (!scene) *error = "cannot load scene '" + replay.scene + "': " + why;
    }
    if (!scene) return false;

    replay_ = std::move(replay);
    divergence_.clear();
    diverged_at_.reset();
    first_object_.clear();
    end_hash_.reset();
    expected_.assign(replay_.detail_objects.size(), 0);
    // ReplayInput keeps a reference, so it is built on the member replay_ after the move, not on
    // the parameter, which ends with this call.
    input_ = std::make_unique<ReplayInput>(replay_);
    // A designer level's scene is the designer it was played in: leaving or restarting the
    // play goes back there as it did in the recorded run.
    start_scene(tree, std::move(scene), replay_.scene);
    input_->begin(tree.get_input());
    return true;
}

// Only the input goes: replay() and divergence() can still be read, while finished() turns false
// and steps_played() 0.
void ReplayPlayback::stop() { input_.reset(); }

bool ReplayPlayback::step() {
    if (!input_ || finished()) return false;
    SceneTree& tree = *get_tree();
    // A step the recording was paused in is paused again, for its physics and its frame.
    const bool was_paused = tree.is_paused();
    // steps_applied() counts the steps done, so the one about to run is one more: with 7 applied,
    // step 8 is looked up.
    const bool paused = replay_.is_paused_step(input_->steps_applied() + 1);
    if (paused != was_paused) tree.set_paused(paused);
    input_->apply_next(tree.get_input());
    tree.physics_step();
    tree.frame_step(SceneTree::PHYSICS_DELTA);
    if (paused != was_paused) tree.set_paused(was_paused);
    return true;
}

void ReplayPlayback::diverge(uint64_t step, const std::string& what) {
    if (diverged_at_) return;
    diverged_at_ = step;
    divergence_ = "the run differs from its recording at step " + std::to_string(step) + ": " + what;
}

void ReplayPlayback::after_physics(double) {
    if (!input_ || diverged_at_) return;
    uint64_t step = input_->steps_applied();
    const Node* scene = get_tree()->get_current_scene();
    if (!scene) return;
    // Detail is compared before the check: when both differ at one step, the message kept is the
    // one that names an object.
    if (!replay_.detail.empty() && step >= 1 && step <= replay_.detail.size()) compare_detail(step);
    if (step % replay_.check_every == 0 && step / replay_.check_every <= replay_.checks.size()) {
        // With check_every 120, step 240 reads checks[1]. Steps past the last stored check are not
        // compared.
        uint32_t expected = replay_.checks[step / replay_.check_every - 1];
        if (hash_scene_positions(*scene) != expected) diverge(step, "objects are not where they were (check at step " +
                                                                    std::to_string(step) + ")");
    }
}

void ReplayPlayback::compare_detail(uint64_t step) {
    // Detail lists only changes, so expected_ is carried from step to step: an object last listed
    // at step 3 is still held to that hash at step 50.
    for (const ReplayObjectHash& change : replay_.detail[step - 1]) expected_[change.object] = change.hash;
    std::unordered_map<std::string_view, uint32_t> index;
    for (uint32_t i = 0; i < replay_.detail_objects.size(); ++i) index.emplace(replay_.detail_objects[i], i);
    std::vector<bool> seen(expected_.size(), false);
    std::vector<std::string> differing;
    for (const ObjectStateHash& o : hash_scene_objects(*get_tree()->get_current_scene())) {
        auto it = index.find(o.path);
        // An expected hash of 0 means the recording has no such object at this step: not made yet,
        // or already gone. It cannot be a live object's hash, as detail_hash() turns 0 into 1.
        if (it == index.end() || expected_[it->second] == 0) {
            differing.push_back(o.path + " (not in the recording)");
            continue;
        }
        seen[it->second] = true;
        if (expected_[it->second] != detail_hash(o.hash)) differing.push_back(o.path);
    }
    for (uint32_t i = 0; i < expected_.size(); ++i)
        if (!seen[i] && expected_[i] != 0) differing.push_back(replay_.detail_objects[i] + " (missing)");
    if (differing.empty()) return;
    first_object_ = differing.front();
    std::string what = first_object_ + " differs first";
    if (differing.size() > 1) {
        what += " (then ";
        // With 6 differing objects the text names the first, then three more, and ends in "and 2
        // more".
        for (size_t i = 1; i < differing.size() && i <= 3; ++i) what += (i > 1 ? ", " : "") + differing[i];
        if (differing.size() > 4) what += " and " + std::to_string(differing.size() - 4) + " more";
        what += ")";
    }
    diverge(step, what);
}

void ReplayPlayback::scene_changing(const std::string&) {
    // apply_next() comes before the physics in step(), so finished() is already true inside the
    // last step and a scene change there is caught. Further changes leave the first hash in place.
    if (!finished() || end_hash_) return;
    if (const Node* scene = get_tree()->get_current_scene()) end_hash_ = hash_scene_state(*scene);
}

// Call it after the last step and before stop(): the end hash is kept from the first call on, and
// without input_ it is not compared with the recorded one.
Json ReplayPlayback::end_state() {
    if (!end_hash_) {
        const Node* scene = get_tree()->get_current_scene();
        end_hash_ = scene ? hash_scene_state(*scene) : 0;
    }
    if (finished() && !diverged_at_ && *end_hash_ != replay_.end_hash)
        diverge(replay_.steps, "the end state differs (" + hash_hex(*end_hash_) + ", recorded " +
                                   hash_hex(replay_.end_hash) + ")");
    Json out = Json::object();
    out["scene"] = replay_.scene;
    out["steps"] = steps_played();
    out["end_hash"] = hash_hex(*end_hash_);
    out["recorded_end_hash"] = hash_hex(replay_.end_hash);
    out["same"] = !diverged_at_.has_value();
    out["diverged_at"] = diverged_at_ ? Json(*diverged_at_) : Json(nullptr);
    out["first_difference"] = first_object_.empty() ? Json(nullptr) : Json(first_object_);
    if (ReplayHooks* hooks = get_tree()->find_service<ReplayHooks>(); hooks && hooks->player_position) {
        if (std::optional<Vector2> p = hooks->player_position()) out["player"] = Json::array({p->x, p->y});
    }
    return out;
}

}  // namespace pello
