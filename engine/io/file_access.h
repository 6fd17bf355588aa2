#pragma once
// Whole-file access through virtual paths (see paths.h).
//
// Every function that can fail takes an optional `error`: when given, it receives one line
// naming the path and the cause; when null, that line goes to standard error instead, so a
// failure is never silent. Nothing here throws.
//
// Writes are atomic: the bytes go to a temporary file in the target's folder, which is
// flushed to disk and then renamed over the target. A crash or a failed write therefore
// leaves either the old file or the new one, never a mix. Writes below user:// create the
// missing folders first, so the player's data folder appears on first save.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pello {

struct DirEntry {
    std::string name;
    bool is_dir = false;
};

// True for an existing regular file (res:// looks in every root).
bool file_exists(std::string_view path);
bool dir_exists(std::string_view path);

std::optional<std::string> read_file(std::string_view path, std::string* error = nullptr);

// Replaces the file at `path` with `bytes`. On failure the old file is untouched, no
// temporary file is left behind, and false is returned.
bool write_file_atomic(std::string_view path, std::string_view bytes, std::string* error = nullptr);

// Entries of a folder sorted by name, without "." and "..". A res:// folder lists the data
// and asset folders together.
std::optional<std::vector<DirEntry>> list_dir(std::string_view path, std::string* error = nullptr);

// Creates the folder and its missing parents; true if it exists afterwards.
bool make_dirs(std::string_view path, std::string* error = nullptr);

}  // namespace pello
