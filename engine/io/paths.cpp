#include "engine/io/paths.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace pello {

namespace {

#ifndef PELLO_DATA_DIR
// A build may define its own folder. This default is relative, so it depends on the current
// working directory.
#define PELLO_DATA_DIR "data"
#endif
#ifndef PELLO_ASSET_DIR
#define PELLO_ASSET_DIR "assets"
#endif

// With a null `error` the message is dropped, not printed.
void set_error(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Joins the components of `rest` under `root`, dropping empty and "." parts. Returns nullopt
// for "..": the file must stay inside its root whatever the caller passes.
std::optional<std::string> join_inside(const std::string& root, std::string_view rest) {
    // Root "data/" with rest "a//./b.png" gives "data/a/b.png"; an empty rest gives the root
    // itself.
    std::string out = root;
    while (!out.empty() && out.size() > 1 && out.back() == '/') out.pop_back();
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string_view::npos) end = rest.size();
        std::string_view part = rest.substr(start, end - start);
        // Refuses ".." anywhere, even in "a/../b", which would stay inside. A name like "..a" is
        // allowed.
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") {
            out += '/';
            out += part;
        }
        start = end + 1;
    }
    return out;
}

}  // namespace

namespace {

// An installed game (cmake --install) keeps its data beside its program:
// <prefix>/bin/pello reads <prefix>/share/pello/data and <prefix>/share/pello/assets. Empty
// when the program does not stand in such a tree (a build folder).
std::string installed_dir(const char* name) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // Two parent steps remove the program name and its folder: /usr/bin/pello leads to
    // /usr/share/pello.
    const std::filesystem::path dir = exe.parent_path().parent_path() / "share" / "pello" / name;
    return std::filesystem::is_directory(dir, ec) ? dir.string() : std::string();
}

// A variable that is set but empty counts as unset.
std::string installed_or(const char* env, const std::string& installed, const char* built_in) {
    const char* value = std::getenv(env);
    if (value && *value) return value;
    return installed.empty() ? built_in : installed;
}

}  // namespace

std::string data_dir() {
    // The installed folder is looked up once per run, but the environment variable is read on
    // every call and can still override it.
    static const std::string installed = installed_dir("data");
    return installed_or("PELLO_DATA_DIR", installed, PELLO_DATA_DIR);
}

std::string asset_dir() {
    static const std::string installed = installed_dir("assets");
    return installed_or("PELLO_ASSET_DIR", installed, PELLO_ASSET_DIR);
}

std::string user_dir() {
    const char* user = std::getenv("PELLO_USER_DIR");
    if (user && *user) return user;
    // The base-directory convention ignores a relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/pello";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/pello";
    return {};
}

bool is_res_path(std::string_view path) { return path.starts_with(RES_PREFIX); }

bool is_user_path(std::string_view path) { return path.starts_with(USER_PREFIX); }

std::vector<std::string> candidate_paths(std::string_view path, PathAccess access, std::string* error) {
    // C calls such as open stop at a NUL, so the system would see a shorter path than the one
    // checked here.
    if (path.find('\0') != std::string_view::npos) {
        set_error(error, "path contains a NUL byte");
        return {};
    }
    if (!is_res_path(path) && !is_user_path(path)) return {std::string(path)};

    bool res = is_res_path(path);
    std::string_view rest = path.substr(res ? RES_PREFIX.size() : USER_PREFIX.size());
    std::vector<std::string> roots;
    if (res) {
        roots.push_back(data_dir());
        // Writes get the data folder alone. For reads it comes first, so a file there hides one of
        // the same name in the asset folder.
        if (access == PathAccess::read) roots.push_back(asset_dir());
    } else {
        std::string user = user_dir();
        if (user.empty()) {
            set_error(error, std::string(path) + ": no user data folder (HOME is not set)");
            return {};
        }
        roots.push_back(std::move(user));
    }

    std::vector<std::string> out;
    for (const std::string& root : roots) {
        std::optional<std::string> joined = join_inside(root, rest);
        if (!joined) {
            set_error(error, std::string(path) + ": \"..\" may not leave its folder");
            // One refused join discards the whole list, and callers take an empty list as failure.
            return {};
        }
        out.push_back(std::move(*joined));
    }
    return out;
}

std::optional<std::string> globalize_path(std::string_view path, PathAccess access, std::string* error) {
    std::vector<std::string> candidates = candidate_paths(path, access, error);
    if (candidates.empty()) return std::nullopt;
    for (const std::string& candidate : candidates) {
        std::error_code ec;
        if (std::filesystem::exists(candidate, ec)) return candidate;
    }
    // When nothing exists yet, the first candidate is where a write creates the file; a read gets
    // a path whose open then reports the cause.
    return candidates.front();
}

}  // namespace pello
