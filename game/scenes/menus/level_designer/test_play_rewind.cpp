#include "game/scenes/menus/level_designer/test_play_rewind.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/input/input_event.h"
#include "engine/platform/replay_playback.h"
#include "engine/platform/replay_recorder.h"
#include "game/classes/global/replay_keeper.h"
#include "game/classes/global/singleton.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/test_play.h"

namespace pello {

TestPlayRewind& TestPlayRewind::install(SceneTree& tree) {
    SceneTree* t = &tree;
    tree.service<ReplayHooks>().make_level_scene = [t](const Replay& replay, std::string* error) {
        return TestPlay::make_replayed_scene(*t, replay, error);
    };
    return tree.service<TestPlayRewind>();
}

Replay TestPlayRewind::cut(const Replay& run, uint64_t steps) {
    Replay out = run;
    if (steps >= run.steps) return out;
    out.steps = steps;
    out.end_hash = 0;
    out.runs.clear();
    uint64_t left = steps;
    for (const ReplayRun& r : run.runs) {
        if (left == 0) break;
        ReplayRun part = r;
        part.length = uint32_t(std::min<uint64_t>(r.length, left));
        left -= part.length;
        out.runs.push_back(part);
    }
    out.checks.resize(std::min<size_t>(run.checks.size(), steps / run.check_every));
    out.track.resize(std::min<size_t>(run.track.size(), steps / Replay::TRACK_EVERY + 1));
    if (!out.detail.empty()) out.detail.resize(std::min<size_t>(out.detail.size(), steps));
    out.paused.clear();
    for (auto [first, last] : run.paused)
        if (first <= steps) out.paused.emplace_back(first, std::min(last, steps));
    return out;
}

bool TestPlayRewind::play_to(SceneTree& tree, const Replay& run, uint64_t steps, std::string* error,
                             std::string* divergence) {
    // Nothing held on the devices may play into the steps made again: they are the recording's.
    Input& input = tree.get_input();
    input.release_all();
    const bool was_paused = tree.is_paused();
    tree.set_paused(false);
    ReplayPlayback& playback = tree.service<ReplayPlayback>();
    if (!playback.begin(cut(run, steps), ResourceCache::get(), error)) {
        tree.set_paused(was_paused);
        return false;
    }
    while (playback.step()) {
    }
    if (divergence) *divergence = playback.divergence();
    playback.stop();
    // The recording's held actions are let go: from here on the player's keys decide.
    for (const std::string& action : run.actions)
        if (input.get_input_map().has_action(action)) input.action_release(action);
    tree.set_paused(was_paused);
    return true;
}

void TestPlayRewind::input(InputEvent& event) {
    const InputMap& map = get_tree()->get_input().get_input_map();
    if (event.is_echo() || !map.has_action(ACTION) || !map.event_is_action(event, ACTION)) return;
    held_ = event.is_pressed();
}

void TestPlayRewind::input_consumed(const InputEvent& event) {
    // A press a text field took is typing; its release still ends a rewind.
    const InputMap& map = get_tree()->get_input().get_input_map();
    if (!event.is_pressed() && map.has_action(ACTION) && map.event_is_action(event, ACTION)) held_ = false;
}

bool TestPlayRewind::can_begin() const {
    SceneTree& tree = *get_tree();
    auto* main = dynamic_cast<LdMain*>(tree.get_current_scene());
    const ReplayRecorder* recorder = tree.find_service<ReplayRecorder>();
    return main && main->in_level && !tree.is_paused() && recorder && recorder->is_recording() &&
           !recorder->current().level.empty() && recorder->current().steps > 0;
}

void TestPlayRewind::begin() {
    SceneTree& tree = *get_tree();
    run_ = tree.service<ReplayRecorder>().take();
    shown_ = made_ = run_->steps;
    owed_ = 0;
    warned_ = false;
    tree.set_paused(true);
    if (Singleton* s = Singleton::of(*tree.get_root())) s->set_pause(PAUSE_REASON, true);
}

void TestPlayRewind::step_starting() {
    // Before the step is recorded: the play stops where the key came.
    if (!busy_ && !scheduled_ && !rewinding() && held_ && can_begin()) begin();
}

void TestPlayRewind::before_frame(double delta) {
    if (busy_ || scheduled_) return;
    if (!rewinding()) {
        if (held_ && can_begin()) begin();
        if (!rewinding()) return;
    }
    if (!held_) {
        schedule(true);
        return;
    }
    // A frame of 1/60 s is worth exactly two steps, whatever the rounding of the product.
    owed_ += delta * STEPS_PER_SECOND + 1e-9;
    const uint64_t whole = uint64_t(owed_);
    owed_ -= double(whole);
    const uint64_t back = std::min(whole, shown_);
    if (back == 0) return;
    shown_ -= back;
    schedule(false);
}

void TestPlayRewind::schedule(bool resume) {
    scheduled_ = true;
    SceneTree* tree = get_tree();
    // After the frame's nodes and its scene change: the play is made again between two frames.
    tree->call_after_scene_change([this, resume]() { remake(resume); });
}

void TestPlayRewind::remake(bool resume) {
    scheduled_ = false;
    if (!run_) return;
    SceneTree& tree = *get_tree();
    busy_ = true;
    std::string error;
    std::string divergence;
    const bool made = play_to(tree, *run_, shown_, &error, &divergence);
    busy_ = false;
    // Said once for a rewind: it makes the same run again every frame.
    if (!divergence.empty() && !warned_) log_warning("rewind: " + divergence);
    warned_ = warned_ || !divergence.empty();
    if (made) {
        made_ = shown_;
    } else {
        log_error("rewind: the test play cannot be made again: " + error);
        // The play shown last stays, and goes on from there.
        shown_ = made_;
        resume = true;
    }
    if (resume) end();
}

void TestPlayRewind::end() {
    SceneTree& tree = *get_tree();
    Replay kept = cut(*run_, shown_);
    run_.reset();
    tree.service<ReplayRecorder>().resume(std::move(kept));
    tree.set_paused(false);
    if (Singleton* s = Singleton::of(*tree.get_root())) s->set_pause(PAUSE_REASON, false);
}

}  // namespace pello
