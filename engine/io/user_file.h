#pragma once
// The player's own files under user:// (key bindings, settings, progress, replays, levels),
// all kept by one set of rules:
//
//   - Writing is atomic (write_file_atomic): a temporary ".NAME.tmp-XXXXXX" beside the file,
//     renamed over it. A save killed half way leaves that temporary behind, never a torn file;
//     remove_stale_temp_files, run at start-up, clears what earlier runs left.
//   - Nothing the player had is overwritten unseen. A file the game cannot use in full (it
//     does not parse, or some of its values are wrong) is set aside before anything replaces
//     it: renamed to "NAME.unreadable-YYYYMMDD-HHMMSS" in the same folder, so the player's
//     text survives, and the reader goes on with whatever it could use. One notice per file
//     set aside is queued for the player; the game takes the queue (take_user_file_notices)
//     and shows each one once, on screen.
//
// load_user_file does the reading side for a caller that knows how to use the text; callers
// with JSON files usually hand it parse_json_salvage, which keeps the members of an object
// that were read completely before a syntax error.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/json.h"

namespace pello {

// What a reader tells load_user_file about the text it was given.
struct UserFileUse {
    // Empty when every part of the file was used; otherwise one line saying what was not
    // (with the line and column where a position is known).
    std::string problem;
};

enum class UserFileState {
    missing,     // no file: the caller's defaults stand
    used,        // read and used in full
    set_aside,   // read in part (or not at all) and moved aside; `problem` says why
    unreadable,  // it exists but could not be read (permissions, a folder): left in place
};

struct UserFileLoad {
    UserFileState state = UserFileState::missing;
    std::string problem;
    std::string set_aside_path;  // where the file went, for UserFileState::set_aside

    // The problem and where the file went, for one warning in the log ("" when none).
    std::string report() const;
};

// Reads `path` and hands its text to `use`. When `use` reports a problem the file is set
// aside and a notice queued for the player; the caller logs report() once.
UserFileLoad load_user_file(std::string_view path, const std::function<UserFileUse(std::string_view text)>& use);

// Renames the file to "NAME.unreadable-<local time>" beside it (a number is added when that
// name is taken). The new path, or nullopt with `error` set.
std::optional<std::string> set_aside_user_file(std::string_view path, std::string* error = nullptr);

// Atomic replacement of a user file (see file_access.h); failures are described in `error`.
bool write_user_file(std::string_view path, std::string_view bytes, std::string* error = nullptr);

// Removes ".NAME.tmp-XXXXXX" files under `folder` and its sub-folders that have not been
// touched for `min_age` (so a save in progress in another running copy of the game is left
// alone). Returns how many were removed.
int remove_stale_temp_files(std::string_view folder = "user://",
                            std::chrono::seconds min_age = std::chrono::seconds(30));

// True for a name of the form ".NAME.tmp-XXXXXX" (six characters after the dash).
bool is_temp_file_name(std::string_view name);

// Parses a JSON object and keeps what was read completely: on a syntax error the members
// finished before it stay (a member whose value was cut off is dropped) and `error` names
// `source`, the line and the column. The file's text is never quoted in the message, since
// user files may hold secrets. Nullopt when the text does not start an object at all.
std::optional<Json> parse_json_salvage(std::string_view text, std::string_view source, std::string* error);

// A file set aside, for the player's notice (the game words and translates it).
struct UserFileNotice {
    std::string path;     // the virtual path read ("user://settings.json")
    std::string kept_as;  // the file name it was renamed to
};
// The notices queued since the last call, oldest first (thread-safe).
std::vector<UserFileNotice> take_user_file_notices();
void queue_user_file_notice(UserFileNotice notice);

}  // namespace pello
