/*
 * Collects the replay, level and log a player agreed to send and turns them into files for a
 * multipart post. game_sources wraps the readers for the running game, and gather calls those that
 * are wanted, keeps the posting addresses out and holds the total within BUDGET. What fails with a
 * reason is listed in left_out, which left_out_section formats for the message; a reader that
 * gives neither bytes nor a reason is passed over silently.
 */
#include "game/classes/console/report_attachments.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/platform/replay.h"
#include "engine/platform/replay_recorder.h"
#include "engine/platform/state_hash.h"
#include "game/classes/console/endpoint_settings.h"
#include "game/classes/global/replay_keeper.h"
#include "game/classes/global/singleton.h"
#include "game/scenes/menus/level_designer/ld_main.h"

namespace pello {

namespace {

std::string as_text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The newest replay file in the folder: names hold the time they were written after the
// first "-" ("run-20270102-...", "kept-20270102-...").
std::string newest_replay_file() {
    std::optional<std::vector<DirEntry>> entries = list_dir(ReplayKeeper::DIR);
    if (!entries) return {};
    std::string best, best_time;
    for (const DirEntry& e : *entries) {
        if (e.is_dir || !e.name.ends_with(Replay::EXTENSION)) continue;
        // Comparing whole names would put any "run-" above any "kept-". Cut after the dash,
        // "20270103-..." beats "20270102-..." as plain text, whatever the prefix. A name without a
        // dash has an empty time and loses to any name that has one.
        size_t dash = e.name.find('-');
        std::string time = dash == std::string::npos ? std::string() : e.name.substr(dash + 1);
        if (best.empty() || time > best_time) {
            best = e.name;
            best_time = time;
        }
    }
    return best.empty() ? best : std::string(ReplayKeeper::DIR) + "/" + best;
}

std::optional<std::string> read_replay(SceneTree& tree, std::string* why) {
    // The run in this room so far, ended here: it plays back to the state the player reports.
    const ReplayRecorder* recorder = tree.find_service<ReplayRecorder>();
    const Node* scene = tree.get_current_scene();
    if (recorder && recorder->is_recording() && recorder->current().steps > 0 && scene) {
        // A copy, so setting end_hash leaves the recorder's own run as it was.
        Replay run = recorder->current();
        run.end_hash = hash_scene_state(*scene);
        return as_text(encode_replay(run));
    }
    const ReplayKeeper* keeper = ReplayKeeper::of(tree);
    // The keeper's last replay comes before a search of the folder, which serves when there is no
    // keeper or it has none to name.
    std::string path = keeper && !keeper->last_replay().empty() ? keeper->last_replay() : newest_replay_file();
    if (path.empty()) {
        *why = "no run has been recorded yet";
        return std::nullopt;
    }
    std::string error;
    std::optional<std::string> bytes = read_file(path, &error);
    if (!bytes) *why = "it could not be read: " + error;
    return bytes;
}

std::optional<std::string> read_level(SceneTree& tree, std::string* why) {
    Node* scene = tree.get_current_scene();
    LdMain* main = scene ? LdMain::of(*scene) : nullptr;
    // No reason is set here, so outside the level designer gather leaves the level out without
    // telling the player.
    if (!main) return std::nullopt;
    // In test play the level being edited waits in ld_buffer for the way back.
    Singleton* singleton = Singleton::of(*main);
    Bytes bytes = main->in_level && singleton ? singleton->ld_buffer : main->level_bytes();
    if (bytes.empty()) {
        *why = "the level could not be written";
        return std::nullopt;
    }
    return as_text(bytes);
}

std::optional<std::string> read_log(std::string*) {
    std::string text;
    for (const std::string& line : recent_log_lines()) text += line + "\n";
    return text;
}

bool holds_address(const std::string& bytes, const std::vector<std::string>& addresses) {
    // An unset address is "", which find would report in every file, so empty ones are skipped.
    return std::any_of(addresses.begin(), addresses.end(),
                       [&](const std::string& a) { return !a.empty() && bytes.find(a) != std::string::npos; });
}

void remove_addresses(std::string& text, const std::vector<std::string>& addresses) {
    const std::string removed = ReportAttachments::ADDRESS_REMOVED;
    for (const std::string& address : addresses) {
        // Replacing an empty address would never end, since find matches "" at every position. The
        // search below resumes after the inserted marker, so the marker's own text is not searched
        // again.
        if (address.empty()) continue;
        for (size_t at = text.find(address); at != std::string::npos; at = text.find(address, at + removed.size()))
            text.replace(at, address.size(), removed);
    }
}

// The newest whole lines of `text` that fit in `room` bytes.
std::string newest_lines(const std::string& text, size_t room) {
    if (text.size() <= room) return text;
    // At least 1 here, so start - 1 is a valid index. With "ab\ncd\n" and room 4, start is 2,
    // inside the first line, and the cut moves on to "cd\n"; with room 3 it falls right after a
    // line break and "cd\n" is kept as it stands.
    const size_t start = text.size() - room;
    if (text[start - 1] == '\n') return text.substr(start);
    const size_t line_end = text.find('\n', start);
    return line_end == std::string::npos ? std::string() : text.substr(line_end + 1);
}

std::string too_large(size_t bytes) {
    // Rounds up, so 1025 bytes are told as 2 KB and a file just over the limit is not shown as
    // equal to it.
    return std::to_string((bytes + 1023) / 1024) + " KB, more than the " +
           std::to_string(ReportAttachments::BUDGET / 1024) + " KB a report may carry";
}

}  // namespace

ReportAttachments::Sources ReportAttachments::game_sources(SceneTree& tree) {
    Sources sources;
    // The readers hold a reference to the tree, so they must not be called after it is gone.
    sources.replay = [&tree](std::string* why) { return read_replay(tree, why); };
    sources.level = [&tree](std::string* why) { return read_level(tree, why); };
    sources.log = read_log;
    return sources;
}

bool ReportAttachments::offers_level(const SceneTree& tree) {
    const Node* scene = tree.get_current_scene();
    return scene && LdMain::of(*scene);
}

std::vector<std::string> ReportAttachments::post_addresses() {
    // An address that is not set stays in the list as "", which the helpers using the list skip.
    return {EndpointSettings::webhook_url(), EndpointSettings::feedback_url()};
}

ReportAttachments::Gathered ReportAttachments::gather(const Sources& sources, const Consent& consent,
                                                      const std::vector<std::string>& addresses) {
    Gathered out;
    size_t used = 0;
    auto leave_out = [&](const char* name, const std::string& why) {
        out.left_out.push_back(std::string(name) + " (" + why + ")");
    };
    auto take = [&](const char* name, const Reader& reader, bool wanted, bool text, const char* type) {
        // A file that was not wanted, or has no reader, is not reported as left out.
        if (!wanted || !reader) return;
        std::string why;
        std::optional<std::string> bytes = reader(&why);
        if (!bytes) {
            if (!why.empty()) leave_out(name, why);
            return;
        }
        if (text) {
            // Addresses are replaced before the text is cut, because the marker may differ in
            // length and the result must still fit the remaining budget.
            remove_addresses(*bytes, addresses);
            *bytes = newest_lines(*bytes, BUDGET - used);
        } else if (holds_address(*bytes, addresses)) {
            // Binary files are refused whole: putting a marker inside one would change its
            // contents.
            leave_out(name, "it holds the address of a report server");
            return;
        } else if (bytes->size() > BUDGET - used) {
            leave_out(name, too_large(bytes->size()));
            return;
        }
        // Counted before the move below empties the string. Each file taken fits in BUDGET - used,
        // so used never passes BUDGET and that unsigned subtraction cannot wrap.
        used += bytes->size();
        out.files.push_back({name, type, std::move(*bytes)});
    };
    // Order decides who gets the room: the replay and level go in whole or not at all, and the log
    // comes last because it can be shortened to what remains.
    take(REPLAY_FILE, sources.replay, consent.replay, false, "application/octet-stream");
    take(LEVEL_FILE, sources.level, consent.level, false, "application/octet-stream");
    take(LOG_FILE, sources.log, consent.log, true, "text/plain");
    return out;
}

std::string ReportAttachments::left_out_section(const Gathered& gathered) {
    if (gathered.left_out.empty()) return {};
    std::string out = "\n**Left out:**";
    for (const std::string& what : gathered.left_out) out += "\n> " + what;
    return out;
}

std::string ReportAttachments::file_list(const std::vector<MultipartBody::File>& files) {
    std::string out;
    for (size_t i = 0; i < files.size(); ++i) {
        // Three names give "a, b and c", and two give "a and b".
        if (i > 0) out += i + 1 == files.size() ? " and " : ", ";
        out += files[i].filename;
    }
    return out;
}

}  // namespace pello
