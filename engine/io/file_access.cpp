/*
 * Reads, writes, lists and creates files by mapping a virtual path to real ones and then calling
 * POSIX or std::filesystem. Existence checks and listings work on the whole candidate list, while
 * reads, writes and folder creation settle on the one path globalize_path picks. Failures go
 * through one helper that fills the caller's error or prints it. An atomic write depends on its
 * order: temporary file, data, flush, close, rename, folder flush.
 */
#include "engine/io/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/io/paths.h"

namespace pello {

namespace fs = std::filesystem;

namespace {

// Returns false so that bool functions can end with `return fail(...)`; the optional-returning
// ones call it and then return nullopt.
bool fail(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    return false;
}

// The error number is a parameter because a close or unlink before the message is built may
// overwrite errno.
std::string errno_text(std::string_view path, std::string_view what, int err) {
    return std::string(path) + ": " + std::string(what) + ": " + std::strerror(err);
}

// Writes all of `bytes`, resuming after short writes and interruptions.
bool write_all(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked: with 10 left and 4 taken, p advances by 4 and the
        // next round offers the other 6.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a failure here cannot be undone, so it is ignored.
void sync_dir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool file_exists(std::string_view path) {
    for (const std::string& candidate : candidate_paths(path, PathAccess::read, nullptr)) {
        std::error_code ec;
        // The error_code overload gives false instead of throwing, so the next candidate still
        // gets its turn.
        if (fs::is_regular_file(candidate, ec)) return true;
    }
    return false;
}

bool dir_exists(std::string_view path) {
    for (const std::string& candidate : candidate_paths(path, PathAccess::read, nullptr)) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return true;
    }
    return false;
}

std::optional<std::string> read_file(std::string_view path, std::string* error) {
    std::string why;
    std::optional<std::string> real = globalize_path(path, PathAccess::read, &why);
    if (!real) {
        fail(error, why);
        return std::nullopt;
    }
    int fd = ::open(real->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail(error, errno_text(path, "cannot open", errno));
        return std::nullopt;
    }
    struct stat st {};
    // Opening a folder with O_RDONLY succeeds on POSIX, so it has to be caught here to get a clear
    // message.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        fail(error, std::string(path) + ": is a folder, not a file");
        return std::nullopt;
    }
    std::string out;
    // The size is only an allocation hint; the loop reads to end of file, so a file reporting size
    // 0 is still read whole.
    if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            fail(error, errno_text(path, "cannot read", err));
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

bool write_file_atomic(std::string_view path, std::string_view bytes, std::string* error) {
    std::string why;
    std::optional<std::string> real = globalize_path(path, PathAccess::write, &why);
    if (!real) return fail(error, why);

    fs::path target(*real);
    // A bare name such as "a.txt" has no parent; without "." the temporary file would land in the
    // root folder.
    std::string dir = target.parent_path().empty() ? "." : target.parent_path().string();
    // Other paths need an existing folder, or mkstemp fails below. `dir` is already a real path
    // here.
    if (is_user_path(path) && !make_dirs(dir, &why)) return fail(error, std::string(path) + ": " + why);

    // Same folder as the target, so the rename never crosses file systems.
    std::string temp = dir + "/." + target.filename().string() + ".tmp-XXXXXX";
    // mkstemp overwrites the XXXXXX in place, so `temp` holds the actual file name for the later
    // unlink and rename.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail(error, errno_text(path, "cannot create a temporary file in " + dir, errno));

    // Keep the permissions of the file being replaced; a new file is readable by others.
    struct stat old {};
    // The mask drops the file type bits. Setting the mode is needed because mkstemp creates files
    // only the owner can access.
    mode_t mode = ::stat(real->c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    ::fchmod(fd, mode);

    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    if (!write_all(fd, bytes) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(error, errno_text(path, "cannot write", err));
    }
    // close can report a delayed write error, so it is checked while the old file is still in
    // place.
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return fail(error, errno_text(path, "cannot write", err));
    }
    if (::rename(temp.c_str(), real->c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return fail(error, errno_text(path, "cannot replace the file", err));
    }
    sync_dir(dir);
    return true;
}

std::optional<std::vector<DirEntry>> list_dir(std::string_view path, std::string* error) {
    std::string why;
    std::vector<std::string> candidates = candidate_paths(path, PathAccess::read, &why);
    if (candidates.empty()) {
        fail(error, why);
        return std::nullopt;
    }
    // Ordered by name; a name in both res:// roots appears once.
    std::map<std::string, bool> entries;
    bool found = false;
    for (const std::string& candidate : candidates) {
        std::error_code ec;
        if (!fs::is_directory(candidate, ec)) continue;
        found = true;
        for (fs::directory_iterator it(candidate, ec), end; !ec && it != end; it.increment(ec)) {
            // A separate code keeps a failed type query from ending the loop; such an entry is
            // listed as not a folder.
            std::error_code type_ec;
            bool is_dir = it->is_directory(type_ec);
            // emplace keeps an existing entry, so when both roots have the name, is_dir comes from
            // the first one.
            entries.emplace(it->path().filename().string(), is_dir);
        }
        if (ec) {
            fail(error, std::string(path) + ": cannot list: " + ec.message());
            return std::nullopt;
        }
    }
    if (!found) {
        fail(error, std::string(path) + ": no such folder");
        return std::nullopt;
    }
    std::vector<DirEntry> out;
    out.reserve(entries.size());
    for (auto& [name, is_dir] : entries) out.push_back({name, is_dir});
    return out;
}

bool make_dirs(std::string_view path, std::string* error) {
    std::string why;
    std::optional<std::string> real = globalize_path(path, PathAccess::write, &why);
    if (!real) return fail(error, why);
    std::error_code ec;
    fs::create_directories(*real, ec);
    std::error_code dir_ec;
    // Success is judged by the folder being there, since create_directories also returns false
    // when it already existed.
    if (fs::is_directory(*real, dir_ec)) return true;
    return fail(error, std::string(path) + ": cannot create the folder" + (ec ? ": " + ec.message() : std::string()));
}

}  // namespace pello
