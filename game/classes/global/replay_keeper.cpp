/*
 * Turns runs in a room into encoded replay files and keeps an index of the best run per room.
 * install gives the engine's recorder and player their hooks into the game. After that,
 * scene_changing ends the recording in progress and prepares a header from the state before the
 * change, and step_starting begins recording with it once the new scene is in place. finish passes
 * the recording to save, which compares it with the index, names and writes the file, and prunes
 * old ones. watch_current_run takes the recording away for the watcher and resumes it afterwards.
 */
#include "game/classes/global/replay_keeper.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/node_2d.h"
#include "engine/core/resource_cache.h"
#include "engine/io/file_access.h"
#include "engine/io/paths.h"
#include "engine/io/user_file.h"
#include "engine/platform/replay_playback.h"
#include "engine/platform/replay_recorder.h"
#include "engine/platform/replay_watch.h"
#include "engine/render/render_server.h"
#include "game/classes/global/flag_server.h"
#include "game/classes/global/run_start_state.h"
#include "game/classes/global/singleton.h"
#include "game/classes/global/speedrun_timer.h"

#ifndef PELLO_BEHAVIOUR
// Builds that do not define this share one value, so the behaviour string cannot tell them apart.
#define PELLO_BEHAVIOUR "unpinned"
#endif

namespace pello {

namespace {

bool is_room(const Node* scene) { return scene && scene->get_name() == "Main" && scene->get_node_or_null("Player"); }

// "20270102-071503-123": sorts in time order.
std::string time_stamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    // UTC, so a daylight saving change in local time cannot upset the order of the names.
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    char out[48];
    // Milliseconds are padded, 7 becoming 007, because drop_old_runs relies on text order being
    // time order.
    std::snprintf(out, sizeof out, "%s-%03d", text, int(ms));
    return out;
}

std::string two_digits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// The best runs' list; a damaged one is set aside (with a notice) and its readable rooms kept.
Json read_best_index() {
    // Starts as an empty object, so a missing or unreadable list still gives callers something
    // they can search and add to.
    Json index = Json::object();
    UserFileLoad load = load_user_file(ReplayKeeper::BEST_INDEX, [&index](std::string_view text) {
        UserFileUse use;
        std::optional<Json> json = parse_json_salvage(text, ReplayKeeper::BEST_INDEX, &use.problem);
        if (json && json->is_object()) {
            index = *json;
        } else if (use.problem.empty()) {
            use.problem = "not a JSON object";
        }
        return use;
    });
    if (!load.report().empty()) log_warning("replays: " + load.report());
    return index;
}

}  // namespace

const char* ReplayKeeper::behaviour() { return PELLO_BEHAVIOUR; }

const std::vector<std::string>& ReplayKeeper::recorded_actions() {
    // The order matters: a position in the list is an action's bit, and new_header copies the list
    // into the replay.
    static const std::vector<std::string> actions = {
        "left", "right", "up", "down", "jump", "dive", "spin", "pound", "aquapak", "switch_aquapak",
        "interact", "skip", "semi", "reset", "zoom+", "zoom-", "ui_accept", "ui_cancel",
    };
    return actions;
}

ReplayKeeper& ReplayKeeper::install(SceneTree& tree) {
    ReplayHooks& hooks = tree.service<ReplayHooks>();
    // The hooks capture the tree by pointer and are themselves stored in a service of that tree.
    SceneTree* t = &tree;
    hooks.capture_start = [t]() -> Json {
        Singleton* s = Singleton::of(*t->get_root());
        FlagServer* f = FlagServer::of(*t->get_root());
        return s && f ? RunStartState::capture(*s, *f) : Json::object();
    };
    hooks.apply_start = [t](const Json& start, std::string* error) {
        Singleton* s = Singleton::of(*t->get_root());
        FlagServer* f = FlagServer::of(*t->get_root());
        // Mirrors capture_start, which gives an empty object when either is missing: there is
        // nothing to restore, and that counts as success.
        if (!s || !f) return true;
        return RunStartState::apply(start, *s, *f, error);
    };
    hooks.player_position = [t]() -> std::optional<Vector2> {
        Node* scene = t->get_current_scene();
        auto* player = scene ? object_cast<Node2D>(scene->get_node_or_null("Player")) : nullptr;
        if (!player) return std::nullopt;
        return player->get_global_position();
    };
    hooks.new_header = [t]() {
        Replay header;
        header.game_version = Singleton::VERSION;
        header.behaviour = behaviour();
        header.actions = recorded_actions();
        if (ReplayHooks* h = t->find_service<ReplayHooks>(); h && h->capture_start) header.start = h->capture_start();
        // The generator's present state, not the value it was first seeded with, since a run can
        // begin after many draws.
        if (Singleton* s = Singleton::of(*t->get_root())) header.seed = s->rng.get_state();
        header.view = t->service<RenderServer>().get_window_size();
        return header;
    };
    ReplayPlayback::set_build_behaviour(tree, behaviour());
    tree.service<ReplayRecorder>();
    tree.service<ReplayWatch>();
    return tree.service<ReplayKeeper>();
}

void ReplayKeeper::set_enabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        // Both stages are stopped: a header waiting for the next step is dropped, and a recording
        // in progress is cancelled rather than finished, so it never reaches save.
        pending_ = false;
        if (ReplayRecorder* r = get_tree()->find_service<ReplayRecorder>(); r && r->is_recording()) r->cancel();
    }
}

void ReplayKeeper::scene_changing(const std::string& next_path) {
    SceneTree& tree = *get_tree();
    ReplayRecorder* recorder = tree.find_service<ReplayRecorder>();
    // Done while the old scene is still current, so the paths can tell a restart from a warp. save
    // counts a warp as a finished run, but not a restart.
    if (recorder && recorder->is_recording()) finish(next_path == tree.current_scene_path() ? "restart" : "warp");
    ReplayPlayback* playback = tree.find_service<ReplayPlayback>();
    pending_ = enabled_ && !(playback && playback->is_playing());
    if (!pending_) return;
    pending_header_ = tree.service<ReplayHooks>().new_header();
    pending_header_.scene = next_path;
}

void ReplayKeeper::step_starting() {
    if (!pending_) return;
    // Cleared before the room test, so a menu scene uses up the header and nothing is recorded
    // until another scene change prepares one.
    pending_ = false;
    SceneTree& tree = *get_tree();
    if (!is_room(tree.get_current_scene()) || pending_header_.scene.empty()) return;
    // A shine marked while nothing was recorded must not count for this run.
    shine_ = false;
    pending_header_.recorded_at = recorded_at_now();
    tree.service<ReplayRecorder>().start(std::move(pending_header_), detail_);
}

void ReplayKeeper::finish(const std::string& outcome) {
    ReplayRecorder* recorder = get_tree()->find_service<ReplayRecorder>();
    if (!recorder || !recorder->is_recording()) return;
    // A marked shine overrides the caller's outcome, so a run that reached it and then warped or
    // restarted is still saved as "shine".
    Replay run = recorder->finish(shine_ ? "shine" : outcome);
    shine_ = false;
    if (run.steps == 0) return;
    save(std::move(run));
}

bool ReplayKeeper::can_watch() const {
    const ReplayRecorder* recorder = get_tree()->find_service<ReplayRecorder>();
    return recorder && recorder->is_recording() && recorder->current().steps > 0 && !watching();
}

bool ReplayKeeper::watching() const {
    const ReplayWatch* watch = get_tree()->find_service<ReplayWatch>();
    return watch && watch->active();
}

bool ReplayKeeper::watch_current_run(std::function<void()> back, std::string* error) {
    if (!can_watch()) {
        *error = "there is no run in this room to watch";
        return false;
    }
    SceneTree& tree = *get_tree();
    Singleton* singleton = Singleton::of(*tree.get_root());
    ReplayRecorder& recorder = tree.service<ReplayRecorder>();
    ReplayHooks& hooks = tree.service<ReplayHooks>();
    // Remembered so that leave can check that the replay brought the player back to the same spot.
    const std::optional<Vector2> where = hooks.player_position ? hooks.player_position() : std::nullopt;
    Replay run = recorder.take();
    // Two copies are needed: this one is played, while the other waits in leave to be resumed as
    // the recording.
    Replay watched = run;
    // The replay is played unpaused; the menus the player opened are not part of the room.
    if (singleton) {
        singleton->pause_menu = false;
        singleton->set_pause("replay", true);
    }
    // Singleton keeps its "replay" pause until leave clears it, while the tree itself must run for
    // the room to step.
    tree.set_paused(false);
    SceneTree* t = &tree;
    auto leave = [t, run = std::move(run), back = std::move(back), where]() mutable {
        ReplayPlayback& playback = t->service<ReplayPlayback>();
        // Plays whatever the watcher did not see: leaving at step 300 of 1000 runs the other 700
        // here. A mismatch found afterwards is only logged, and the run is resumed all the same.
        while (playback.step()) {
        }
        ReplayHooks& h = t->service<ReplayHooks>();
        const std::optional<Vector2> now = h.player_position ? h.player_position() : std::nullopt;
        if (!playback.divergence().empty()) log_warning("replays: watching again: " + playback.divergence());
        if (now.has_value() != where.has_value() || (now && *now != *where))
            log_warning("replays: watching again: the player is not where they were");
        playback.stop();
        // Actions held down by the replay's last step would otherwise stay pressed for the player.
        t->get_input().release_all();
        t->service<ReplayRecorder>().resume(std::move(run));
        if (Singleton* s = Singleton::of(*t->get_root())) s->set_pause("replay", false);
        // Comes last, so the menu opens on a room already restored and recording again.
        if (back) back();
    };
    return tree.service<ReplayWatch>().start(std::move(watched), ResourceCache::get(), std::move(leave), error);
}

std::optional<Replay> ReplayKeeper::best_run(const std::string& room) const {
    Json index = read_best_index();
    auto it = index.find(room);
    if (it == index.end() || !it->is_object() || !it->contains("file")) return std::nullopt;
    std::string path = std::string(DIR) + "/" + it->value("file", "");
    std::string error;
    std::optional<std::string> bytes = read_file(path, &error);
    // A listed file that cannot be read, such as one the player deleted, just means no best run;
    // only one that fails to parse is logged.
    if (!bytes) return std::nullopt;
    std::optional<Replay> replay =
        parse_replay(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), path, &error);
    if (!replay) log_warning("replays: " + error);
    return replay;
}

void ReplayKeeper::save(Replay run) {
    // Cleared first, so a run that is unfinished or has no best to compare with does not show an
    // earlier run's difference.
    last_delta_.reset();
    Json index = read_best_index();
    // A test play of a designer level is no room's run: it never becomes the designer's best.
    bool finished = run.level.empty() && (run.outcome == "warp" || run.outcome == "shine");
    bool best = false;
    if (finished) {
        auto it = index.find(run.scene);
        if (it != index.end() && it->is_object() && it->contains("steps")) {
            int64_t best_steps = it->value("steps", int64_t(0));
            // Negative means faster: 1150 steps against a best of 1200 give -50 and a new best. An
            // equal 1200 gives 0 and leaves the earlier run in place.
            last_delta_ = int64_t(run.steps) - best_steps;
            best = int64_t(run.steps) < best_steps;
            // Ahead or behind the room's best, beside the split the timer shows for it.
            Singleton* singleton = Singleton::of(*get_tree()->get_root());
            if (SpeedrunTimer* timer = singleton ? singleton->timer() : nullptr; timer && timer->running)
                timer->show_split_delta(*last_delta_);
        } else {
            best = true;
        }
    }
    // A shine run is kept even when slower than the best; a slower warp gets the "run-" prefix and
    // may be pruned later.
    bool keep = best || run.outcome == "shine";
    // Only kept runs carry the ghost's track: it is most of a file's size.
    if (!keep) run.track.clear();
    // The serial separates names made in the same millisecond, as in "run-20270102-071503-123-07"
    // before the extension.
    std::string name = (keep ? "kept-" : "run-") + time_stamp() + "-" + two_digits(serial_++ % 100) +
                       std::string(Replay::EXTENSION);
    std::string path = std::string(DIR) + "/" + name;
    std::vector<uint8_t> bytes = encode_replay(run);
    std::string error;
    if (!write_user_file(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error)) {
        log_warning("replays: " + error);
        // Leaves before the index is changed, so best.json is not pointed at a file that could not
        // be written.
        return;
    }
    last_replay_ = path;
    if (best) {
        index[run.scene] = {{"file", name}, {"steps", run.steps}};
        if (!write_user_file(BEST_INDEX, index.dump(2) + "\n", &error)) log_warning("replays: " + error);
    }
    drop_old_runs();
}

void ReplayKeeper::drop_old_runs() {
    std::optional<std::vector<DirEntry>> entries = list_dir(DIR);
    if (!entries) return;
    std::vector<std::string> runs;
    for (const DirEntry& e : *entries)
        if (!e.is_dir && e.name.starts_with("run-") && e.name.ends_with(Replay::EXTENSION)) runs.push_back(e.name);
    // Sorted by name, which is by time: the front ones are the oldest.
    if (runs.size() <= KEEP_LAST) return;
    // With 23 runs and KEEP_LAST at 20, indices 0 to 2 are removed. The error code keeps a failed
    // removal from throwing, and the file is listed again after the next save.
    for (size_t i = 0; i + KEEP_LAST < runs.size(); ++i) {
        std::optional<std::string> file = globalize_path(std::string(DIR) + "/" + runs[i], PathAccess::write);
        std::error_code ec;
        if (file) std::filesystem::remove(*file, ec);
    }
}

}  // namespace pello
