#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Quoted.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Opens a new temporary file beside `file`, named <file>.tmp-<process>-<try>: created here and
// now (O_EXCL) and never through a link (O_NOFOLLOW), so whatever is planted at a name only
// makes the next name be tried. Returns -1 with errno set when no name is free.
int openFreshTemporary(const fs::path& file, fs::path& tmp) {
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        tmp = file;
        tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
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

}  // namespace engine
