#include "engine/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/FileRead.h"
#include "engine/Quoted.h"

namespace engine {

namespace {

constexpr std::size_t kProcessIdBytes = 24;

// Never through a link, never waiting (a pipe planted at the name).
int openLockFile(const std::filesystem::path& file, bool& readOnly) {
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    readOnly = false;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (fd >= 0 || (errno != EACCES && errno != EROFS)) return fd;
    // A folder that takes no files may still hold a lock file: a lock needs no writing.
    readOnly = true;
    const int createError = errno;
    const int existing = ::open(file.c_str(), O_RDONLY | kFlags);
    if (existing < 0 && errno == ENOENT) errno = createError;
    return existing;
}

std::string processIn(int fd) {
    char text[kProcessIdBytes] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string id(text, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    return id;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path file = folder / kFileName;
    const std::string named = "the data folder " + quotePath(folder);
    bool readOnly = false;
    fd_ = openLockFile(file, readOnly);
    struct stat info {};
    if (fd_ < 0) {
        const int error = errno;
        // A folder that cannot be made, or a file in its place, takes no saves either.
        const bool noFiles =
            error == EACCES || error == EROFS || error == ENOENT || error == ENOTDIR;
        status_ = noFiles ? Status::ReadOnly : Status::Unusable;
        if (noFiles)
            reason_ = named + " takes no files (" + std::strerror(error) + ")";
        else if (::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            reason_ = "the lock " + quotePath(file) + " is " + kindOfFile(info.st_mode) +
                      ", not a regular file";
        else
            reason_ =
                "the lock " + quotePath(file) + " cannot be opened (" + std::strerror(error) + ")";
        return;
    }
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        status_ = Status::Unusable;
        reason_ = "the lock " + quotePath(file) + " is " + kindOfFile(info.st_mode) +
                  ", not a regular file";
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        const bool kept = error == EWOULDBLOCK;
        status_ = kept ? Status::Kept : Status::Unusable;
        const std::string owner = kept ? processIn(fd_) : "";
        reason_ = kept ? named + " is kept by another run of the game" +
                             (owner.empty() ? "" : " (process " + quote(owner) + ")")
                       : "the lock " + quotePath(file) + " cannot be taken (" +
                             std::strerror(error) + ")";
        return;
    }
    status_ = Status::Owned;
    if (readOnly) return;
    // The id only goes into the line of a run that finds the folder kept: it may fail unseen.
    const std::string id = std::to_string(::getpid()) + "\n";
    static_cast<void>(::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, id.data(), id.size(), 0) > 0);
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
