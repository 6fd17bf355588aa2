#pragma once
// Virtual paths of the game's files.
//
// "res://a/b" names a file shipped with the game: it is looked up first in the data folder
// (the repository's data/, or $PELLO_DATA_DIR), then in the generated-asset folder where the
// build's asset tools write compiled art and sound ($PELLO_ASSET_DIR). "user://a/b" names a
// file in the player's data folder ($PELLO_USER_DIR, else $XDG_DATA_HOME/pello, else
// ~/.local/share/pello). Any other text is an ordinary file-system path and passes unchanged,
// since level files are chosen by the user anywhere on disk.
//
// A ".." component in a res:// or user:// path is rejected, so no data or user path can
// reach outside its folder. The environment is read on every call, which lets tests point
// the folders at scratch directories.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pello {

inline constexpr std::string_view RES_PREFIX = "res://";
inline constexpr std::string_view USER_PREFIX = "user://";

enum class PathAccess {
    read,   // res:// picks the first root that holds the file
    write,  // res:// always means the data folder
};

std::string data_dir();
std::string asset_dir();
// Empty when neither PELLO_USER_DIR, XDG_DATA_HOME nor HOME is set.
std::string user_dir();

bool is_res_path(std::string_view path);
bool is_user_path(std::string_view path);

// Every file-system location `path` may name, in lookup order: two for a res:// read (data
// folder, then asset folder), one otherwise. Empty with `error` set for a ".." escape, a NUL
// byte or a missing user folder.
std::vector<std::string> candidate_paths(std::string_view path, PathAccess access = PathAccess::read,
                                         std::string* error = nullptr);

// File-system path for `path`, or nullopt with `error` set (when given) for a ".." escape,
// a NUL byte or a missing user folder. A res:// read names the first candidate that exists,
// else the data folder's.
std::optional<std::string> globalize_path(std::string_view path, PathAccess access = PathAccess::read,
                                          std::string* error = nullptr);

}  // namespace pello
