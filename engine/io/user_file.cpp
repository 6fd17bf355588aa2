/*
 * Loads and saves the player's files, moves aside those that cannot be used in full, and collects
 * notices about them. A load runs in a fixed order: the text is read, the caller's callback tries
 * it, and a reported problem leads to a rename and then to a queued notice. The notice queue is
 * shared between calls and guarded by a mutex. JSON salvage stands apart from that path: a stack
 * of open containers turns parser events into a tree whose finished members outlive a syntax
 * error.
 */
#include "engine/io/user_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "engine/io/file_access.h"
#include "engine/io/paths.h"

namespace pello {

namespace fs = std::filesystem;

namespace {

// Guards `notices`; hold it for any access, since files may be loaded on one thread and notices
// taken on another.
std::mutex notices_mutex;
std::vector<UserFileNotice> notices;

// With a null `error` the message goes to stderr, so a failure still leaves a trace when the
// caller asked for no text.
void say(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

std::string local_time_stamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts {};
    // localtime_r fills our own struct, where plain localtime would share one static buffer
    // between threads.
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Builds a DOM while nlohmann's SAX parser reads, adding a value to its parent only once it
// is complete, so whatever stands in `root` when an error stops the parse is whole.
class SalvagingBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    std::optional<Json> root;
    size_t error_offset = 0;
    bool failed = false;

    // Handlers return true to let the parser go on; a finished scalar goes straight to value().
    bool null() { return value(Json(nullptr)); }
    bool boolean(bool v) { return value(Json(v)); }
    bool number_integer(number_integer_t v) { return value(Json(v)); }
    bool number_unsigned(number_unsigned_t v) { return value(Json(v)); }
    bool number_float(number_float_t v, const string_t&) { return value(Json(v)); }
    bool string(string_t& v) { return value(Json(std::move(v))); }
    // JSON text has no binary type, but the SAX interface requires this handler.
    bool binary(binary_t&) { return value(Json(nullptr)); }
    bool start_object(size_t) { return open(Json::object()); }
    bool start_array(size_t) { return open(Json::array()); }
    bool key(string_t& k) {
        // The key waits in its object's own frame, so a nested container can open and close before
        // the member is stored under it.
        stack_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception&) {
        failed = true;
        // The parser counts characters read, so the last one read sits at position - 1 as a
        // zero-based offset.
        error_offset = position > 0 ? position - 1 : 0;
        // Members of the top object finished before the error are kept.
        if (!stack_.empty() && stack_.front().value.is_object()) root = std::move(stack_.front().value);
        return false;
    }

private:
    // A container still being read, with the key its next member will take (unused for arrays).
    struct Open {
        Json value;
        std::string key;
    };

    bool value(Json v) {
        if (stack_.empty()) {
            // With no container open, this value is the whole document.
            root = std::move(v);
            return true;
        }
        Open& top = stack_.back();
        if (top.value.is_object()) {
            // A repeated key overwrites the earlier value, so the last one wins.
            top.value[top.key] = std::move(v);
        } else {
            top.value.push_back(std::move(v));
        }
        return true;
    }
    bool open(Json v) {
        stack_.push_back({std::move(v), {}});
        return true;
    }
    bool close() {
        // The value must leave the frame before the pop destroys it; after the pop, value() sees
        // the parent on top. With {"a":1,"b":{"c":2 cut off there, "b" never gets this far and the
        // salvaged root is {"a":1}.
        Json done = std::move(stack_.back().value);
        stack_.pop_back();
        return value(std::move(done));
    }

    std::vector<Open> stack_;
};

}  // namespace

bool is_temp_file_name(std::string_view name) {
    constexpr std::string_view MARK = ".tmp-";
    // The shortest match has 13 characters: a dot, one name character, the 5 of MARK and 6 more.
    // For ".a.tmp-abcdef" the mark is then expected at index 13 - 6 - 5 = 2.
    if (name.size() < 1 + 1 + MARK.size() + 6 || name.front() != '.') return false;
    const size_t mark = name.size() - 6 - MARK.size();
    return name.substr(mark, MARK.size()) == MARK;
}

int remove_stale_temp_files(std::string_view folder, std::chrono::seconds min_age) {
    std::optional<std::string> real = globalize_path(folder, PathAccess::write, nullptr);
    if (!real) return 0;
    std::error_code ec;
    if (!fs::is_directory(*real, ec)) return 0;
    // Taken once before the walk, so a file touched during it has a negative age and is kept.
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    for (fs::recursive_directory_iterator it(*real, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // Separate from `ec`, so trouble with one entry skips that entry without ending the walk.
        std::error_code entry_ec;
        if (!it->is_regular_file(entry_ec) || !is_temp_file_name(it->path().filename().string())) continue;
        const auto touched = it->last_write_time(entry_ec);
        // A file whose age cannot be read is kept.
        if (entry_ec || now - touched < min_age) continue;
        if (fs::remove(it->path(), entry_ec)) ++removed;
    }
    return removed;
}

std::optional<std::string> set_aside_user_file(std::string_view path, std::string* error) {
    std::string why;
    std::optional<std::string> real = globalize_path(path, PathAccess::write, &why);
    if (!real) {
        say(error, why);
        return std::nullopt;
    }
    const std::string base = *real + ".unreadable-" + local_time_stamp();
    std::string target = base;
    std::error_code ec;
    // rename() replaces an existing target, so a free name is sought first: base, then base-2,
    // base-3 and so on. If exists() fails it returns false, which ends the search.
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    if (::rename(real->c_str(), target.c_str()) != 0) {
        say(error, std::string(path) + ": cannot set the file aside: " + std::strerror(errno));
        return std::nullopt;
    }
    return target;
}

bool write_user_file(std::string_view path, std::string_view bytes, std::string* error) {
    return write_file_atomic(path, bytes, error);
}

UserFileLoad load_user_file(std::string_view path, const std::function<UserFileUse(std::string_view text)>& use) {
    UserFileLoad out;
    // A missing file is a normal result with no problem text, and `use` is not called for it.
    if (!file_exists(path)) {
        std::string why;
        std::optional<std::string> real = globalize_path(path, PathAccess::read, &why);
        std::error_code ec;
        // Something other than a file by that name (a folder) cannot be used either.
        if (real && fs::exists(*real, ec)) {
            out.state = UserFileState::unreadable;
            out.problem = std::string(path) + ": is not a file";
        }
        return out;
    }
    std::string why;
    std::optional<std::string> text = read_file(path, &why);
    if (!text) {
        out.state = UserFileState::unreadable;
        out.problem = why;
        return out;
    }
    // `use` sees the text while the file is still in place; it is moved only if a problem comes
    // back.
    UserFileUse used = use(*text);
    if (used.problem.empty()) {
        out.state = UserFileState::used;
        return out;
    }
    out.problem = std::move(used.problem);
    std::optional<std::string> moved = set_aside_user_file(path, &why);
    if (!moved) {
        // It stays where it is; the caller's next save would replace it, so say so plainly.
        out.state = UserFileState::unreadable;
        out.problem += "\n" + why;
        return out;
    }
    out.state = UserFileState::set_aside;
    out.set_aside_path = *moved;
    // Queued only once the rename has worked, so a notice always names a file that was really
    // moved.
    queue_user_file_notice({std::string(path), fs::path(*moved).filename().string()});
    return out;
}

std::string UserFileLoad::report() const {
    if (state == UserFileState::set_aside) return problem + "\nThe file was kept as " + set_aside_path + ".";
    return problem;
}

std::optional<Json> parse_json_salvage(std::string_view text, std::string_view source, std::string* error) {
    SalvagingBuilder builder;
    // An exception here could only come from a handler, and ours do not throw; the catch keeps
    // any other surprise inside this module.
    try {
        Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Json::exception&) {
        builder.failed = true;
    }
    if (builder.failed) {
        const TextPosition pos = text_position(text, builder.error_offset);
        say(error, std::string(source) + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) +
                       ": not valid JSON from here on");
    } else if (builder.root && !builder.root->is_object()) {
        say(error, std::string(source) + ": not a JSON object");
        return std::nullopt;
    }
    // After a syntax error the root may be absent (the text broke off inside a top-level array) or
    // hold a whole object followed by stray text, which is returned along with the error.
    if (!builder.root || !builder.root->is_object()) return std::nullopt;
    return builder.root;
}

void queue_user_file_notice(UserFileNotice notice) {
    std::lock_guard lock(notices_mutex);
    notices.push_back(std::move(notice));
}

std::vector<UserFileNotice> take_user_file_notices() {
    std::lock_guard lock(notices_mutex);
    std::vector<UserFileNotice> out;
    // The swap empties the queue under the lock, so no notice is handed out twice.
    out.swap(notices);
    return out;
}

}  // namespace pello
