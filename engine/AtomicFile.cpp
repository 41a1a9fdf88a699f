#include "engine/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "engine/FileRead.h"
#include "engine/Quoted.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

// Opens a new temporary file beside `file`, named <file>.tmp-<process>-<try>: created here and
// now (O_EXCL) and never through a link (O_NOFOLLOW), so whatever is planted at a name only
// makes the next name be tried. Returns -1 with errno set when no name is free.
int openFreshTemporary(const fs::path& file, fs::path& tmp) {
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        tmp = file;
        tmp += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
               std::to_string(attempt);
        const int fd =
            ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Every write and the flush to the disk checked: a full disk shows at any of them.
bool writeDurably(int fd, std::string_view bytes) {
    return writeWhole(fd, bytes) && ::fsync(fd) == 0;
}

// The process that made `name` when it is one of this writer's temporary names, else 0.
pid_t temporaryNameMaker(std::string_view name) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return 0;
    const char* p = name.data() + mark + kTemporaryMark.size();
    const char* end = name.data() + name.size();
    pid_t pid = 0;
    int attempt = -1;
    auto [dash, pidError] = std::from_chars(p, end, pid);
    if (pidError != std::errc() || dash == end || *dash != '-' || pid <= 0) return 0;
    auto [last, tryError] = std::from_chars(dash + 1, end, attempt);
    if (tryError != std::errc() || last != end || attempt < 0 || attempt >= kTemporaryNameTries)
        return 0;
    return pid;
}

bool isRunning(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

void syncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool writeWhole(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

fs::path freeNameBeside(const fs::path& file, std::string_view suffix) {
    for (int i = 0;; ++i) {
        fs::path p = file;
        p += std::string(suffix) + (i == 0 ? "" : std::to_string(i));
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(p, ec))) return p;
    }
}

bool writeFileAtomically(const fs::path& file, std::string_view bytes, std::string& error) {
    struct stat at {};
    if (::lstat(file.c_str(), &at) == 0 && !S_ISREG(at.st_mode)) {
        error = "cannot replace " + quotePath(file) + ": it is " + kindOfFile(at.st_mode) +
                ", and only a regular file is replaced";
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    fs::path tmp;
    const int fd = openFreshTemporary(file, tmp);
    if (fd < 0) {
        error =
            "cannot make a temporary file beside " + quotePath(file) + ": " + std::strerror(errno);
        return false;
    }
    const bool written = writeDurably(fd, bytes);
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        error =
            "cannot write " + quotePath(tmp) + ": " + std::strerror(written ? errno : writeError);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        error = "cannot replace " + quotePath(file) + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(file.parent_path());
    return true;
}

int removeStaleTemporaries(const fs::path& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    const int fd = ::dirfd(dir);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t maker = temporaryNameMaker(entry->d_name);
        struct stat info {};
        if (maker == 0 || isRunning(maker) ||
            ::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (::unlinkat(fd, entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

}  // namespace engine
