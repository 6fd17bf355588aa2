/*
 * Builds a Replay while the tree runs. before_physics() takes the step's input and counts the
 * step; after_physics() adds what the step led to, using that count to tell which hashes and
 * positions are due. Recording begins with start() or resume() and ends with finish(), take() or
 * cancel(), which also clear the list of actions Input watches.
 */
#include "engine/platform/replay_recorder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/platform/state_hash.h"

namespace pello {

void ReplayRecorder::start(Replay header, bool detail) {
    replay_ = std::move(header);
    replay_.runs.clear();
    replay_.checks.clear();
    replay_.track.clear();
    replay_.detail.clear();
    replay_.detail_objects.clear();
    replay_.paused.clear();
    replay_.steps = 0;
    detail_ = detail;
    detail_index_.clear();
    detail_last_.clear();
    detail_seen_.clear();
    Input& input = get_tree()->get_input();
    input.watch_actions(replay_.actions);
    // The actions are set before this take because bit i of the mask stands for actions[i].
    replay_.held_at_start = input.take_watched_step().held;
    if (ReplayHooks* hooks = get_tree()->find_service<ReplayHooks>(); hooks && hooks->player_position) {
        if (std::optional<Vector2> p = hooks->player_position())
            replay_.track.push_back(Vector2i(int(std::lround(p->x)), int(std::lround(p->y))));
    }
    recording_ = true;
    // If recording begins between the two physics calls of a step, its after_physics() is skipped,
    // since its input was never counted.
    stepped_ = false;
}

void ReplayRecorder::cancel() {
    recording_ = false;
    get_tree()->get_input().watch_actions({});
}

Replay ReplayRecorder::take() {
    recording_ = false;
    get_tree()->get_input().watch_actions({});
    Replay run = std::move(replay_);
    replay_ = Replay();
    return run;
}

void ReplayRecorder::resume(Replay run) {
    replay_ = std::move(run);
    // The last hash of every object, so the next step records only what changes after it.
    detail_index_.clear();
    detail_last_.assign(replay_.detail_objects.size(), 0);
    detail_seen_.assign(replay_.detail_objects.size(), false);
    for (uint32_t i = 0; i < replay_.detail_objects.size(); ++i) detail_index_.emplace(replay_.detail_objects[i], i);
    // Later changes overwrite earlier ones: hashes 7, 9 and then 0 leave 0, so the object counts
    // as gone and is listed again if it returns.
    for (const std::vector<ReplayObjectHash>& step : replay_.detail)
        for (const ReplayObjectHash& change : step) detail_last_[change.object] = change.hash;
    detail_ = !replay_.detail.empty();
    Input& input = get_tree()->get_input();
    input.watch_actions(replay_.actions);
    // The result is dropped: input from before this point belongs to no recorded step.
    input.take_watched_step();
    recording_ = true;
    stepped_ = false;
}

Replay ReplayRecorder::finish(std::string outcome) {
    recording_ = false;
    get_tree()->get_input().watch_actions({});
    replay_.outcome = std::move(outcome);
    // Without a current scene the end hash stays as the header had it.
    if (const Node* scene = get_tree()->get_current_scene()) replay_.end_hash = hash_scene_state(*scene);
    Replay done = std::move(replay_);
    replay_ = Replay();
    return done;
}

void ReplayRecorder::before_physics(double) {
    if (!recording_) return;
    Input::WatchedStep step = get_tree()->get_input().take_watched_step();
    replay_.add_step(step.held, step.extra);
    ++replay_.steps;
    // Marked after the count goes up, as paused steps are numbered from 1.
    if (get_tree()->is_paused()) replay_.add_paused_step(replay_.steps);
    stepped_ = true;
}

void ReplayRecorder::after_physics(double) {
    if (!recording_ || !stepped_) return;
    const Node* scene = get_tree()->get_current_scene();
    if (!scene) return;
    if (replay_.steps % replay_.check_every == 0) replay_.checks.push_back(hash_scene_positions(*scene));
    if (replay_.steps % Replay::TRACK_EVERY == 0) {
        ReplayHooks* hooks = get_tree()->find_service<ReplayHooks>();
        std::optional<Vector2> p = hooks && hooks->player_position ? hooks->player_position() : std::nullopt;
        Vector2i last = replay_.track.empty() ? Vector2i() : replay_.track.back();
        // With no player the last place is repeated, because entry i stands for step TRACK_EVERY *
        // i and a gap would shift the later ones. lround takes halves away from zero: 10.5 gives
        // 11, -10.5 gives -11.
        replay_.track.push_back(p ? Vector2i(int(std::lround(p->x)), int(std::lround(p->y))) : last);
    }
    if (detail_) record_detail(*scene);
}

void ReplayRecorder::record_detail(const Node& scene) {
    std::vector<ReplayObjectHash> changes;
    std::fill(detail_seen_.begin(), detail_seen_.end(), false);
    for (const ObjectStateHash& o : hash_scene_objects(scene)) {
        auto [it, added] = detail_index_.emplace(o.path, uint32_t(replay_.detail_objects.size()));
        if (added) {
            replay_.detail_objects.push_back(o.path);
            // detail_hash() never gives 0, so a new object is always listed as a change below.
            // detail_objects, detail_last_ and detail_seen_ share one index and must grow
            // together.
            detail_last_.push_back(0);
            detail_seen_.push_back(false);
        }
        uint32_t index = it->second;
        detail_seen_[index] = true;
        uint16_t hash = detail_hash(o.hash);
        if (detail_last_[index] != hash) {
            changes.push_back({index, hash});
            detail_last_[index] = hash;
        }
    }
    // Gone objects read as hash 0.
    for (uint32_t i = 0; i < detail_seen_.size(); ++i) {
        // A last hash of 0 means the object's going was listed at an earlier step, so it is not
        // listed again.
        if (detail_seen_[i] || detail_last_[i] == 0) continue;
        changes.push_back({i, 0});
        detail_last_[i] = 0;
    }
    std::sort(changes.begin(), changes.end(),
              [](const ReplayObjectHash& a, const ReplayObjectHash& b) { return a.object < b.object; });
    // Pushed even when empty: playback reads step n from detail[n - 1].
    replay_.detail.push_back(std::move(changes));
}

}  // namespace pello
