#pragma once
// ReplayKeeper: every run in a room becomes a replay file. A per-tree service, installed with
// the game's globals: it tells the engine's recorder and player how the game's start state is
// captured and restored, begins recording at the first step in each room (a scene whose root
// holds a "Player") with the state captured as the scene was about to change, and ends the run
// at the next change of scene or when the game quits.
//
// Files, in user://replays/: the last KEEP_LAST runs as "run-<time>.pelloreplay", the oldest
// dropped first; a run that reached a shine or beat its room's best time as
// "kept-<time>.pelloreplay", never dropped (the player deletes them). The best run of each room
// is listed in best.json. Runs made while a replay plays are not recorded.
//
// Watching again: watch_current_run() plays the run in this room so far from its start, in the
// game (engine ReplayWatch). The room's objects depend only on the run's start and its input,
// so when the watcher leaves the rest of it is played at once without drawing, and the room is
// exactly where the player left it; the run goes on being recorded from there.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/core/tree_service.h"
#include "engine/platform/replay.h"

namespace pello {

class SceneTree;

class ReplayKeeper : public TreeService {
public:
    static constexpr const char* DIR = "user://replays";
    static constexpr const char* BEST_INDEX = "user://replays/best.json";
    static constexpr size_t KEEP_LAST = 20;
    // Shown by the game as its behaviour; a replay of another is refused.
    static const char* behaviour();
    // The gameplay actions a run records, in bit order.
    static const std::vector<std::string>& recorded_actions();

    // Sets up recording and replaying for the game in this tree.
    static ReplayKeeper& install(SceneTree& tree);
    static ReplayKeeper* of(const SceneTree& tree) { return tree.find_service<ReplayKeeper>(); }

    // Recording on or off (off while a replay plays, in tests that want no files).
    void set_enabled(bool enabled);
    bool is_enabled() const { return enabled_; }
    // Runs keep every object's hash at every step (determinism tests).
    void set_detail(bool detail) { detail_ = detail; }
    // The room's goal is reached: the run ends with "shine" and is kept.
    void mark_shine() { shine_ = true; }
    // Ends the run now (the game quits); its file is written.
    void finish(const std::string& outcome);
    // A run in this room to watch again: one is being recorded and has steps.
    bool can_watch() const;
    bool watching() const;
    // Watches the run so far, then puts the room back as it is now and runs `back` (the menu it
    // was asked from opens again). False with `error` set when there is nothing to watch.
    bool watch_current_run(std::function<void()> back, std::string* error);
    // The file of the last run written, "" when none.
    const std::string& last_replay() const { return last_replay_; }
    // The best finished run of a room, if one is kept.
    std::optional<Replay> best_run(const std::string& room) const;
    // Steps of the best run of `room` before the one just finished, when that run beat or
    // missed it: what the speedrun timer shows at the room change.
    std::optional<int64_t> last_delta_steps() const { return last_delta_; }

    void scene_changing(const std::string& next_path) override;
    void step_starting() override;

private:
    void save(Replay replay);
    void drop_old_runs();

    bool enabled_ = true;
    bool detail_ = false;
    bool pending_ = false;
    bool shine_ = false;
    Replay pending_header_;
    std::string last_replay_;
    std::optional<int64_t> last_delta_;
    int serial_ = 0;
};

}  // namespace pello
