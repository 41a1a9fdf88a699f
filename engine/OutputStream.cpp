#include "engine/OutputStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/AtomicFile.h"
#include "engine/FileRead.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

enum class Route { OwnFile, Stream, StandardOutput, Refused };

bool isStream(mode_t mode) {
    return S_ISCHR(mode) || S_ISFIFO(mode);
}

// /dev/stdout and its like, whatever standard output is (a file it was sent to, too).
bool isStandardOutput(const struct stat& target) {
    struct stat out {};
    return ::fstat(STDOUT_FILENO, &out) == 0 && out.st_dev == target.st_dev &&
           out.st_ino == target.st_ino;
}

// Where the bytes for `name` go; `why` says it when they may not go anywhere.
Route routeOf(const fs::path& name, std::string& why) {
    if (name == kStandardOutput) return Route::StandardOutput;
    struct stat at {};
    // Nothing there, or a path the file's writer will report on (a folder on the way missing).
    if (::lstat(name.c_str(), &at) != 0 || S_ISREG(at.st_mode)) return Route::OwnFile;
    if (isStream(at.st_mode)) return Route::Stream;
    if (!S_ISLNK(at.st_mode)) {
        why = "it is " + kindOfFile(at.st_mode);
        return Route::Refused;
    }
    struct stat target {};
    const bool reaches = ::stat(name.c_str(), &target) == 0;
    if (reaches && isStandardOutput(target)) return Route::StandardOutput;
    if (reaches && isStream(target.st_mode)) return Route::Stream;
    why =
        "it is a link, and a link is written through only to a device, a pipe or standard "
        "output";
    return Route::Refused;
}

// Opens a device or a pipe without waiting for a reader, and checks on the open file that it is
// one; -1 with `why` otherwise.
int openStream(const fs::path& name, std::string& why) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ENXIO ? "nobody reads the pipe" : std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !isStream(info.st_mode)) {
        why = "it changed while it was opened";
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Standard output as it is, written where it stands; closing this leaves it open.
int openStandardOutput(std::string& why) {
    const int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) why = std::string("no standard output: ") + std::strerror(errno);
    return fd;
}

// Makes or empties the run's own file, never through a link planted at its name.
int openOwnFile(const fs::path& name, std::string& why) {
    const int fd = ::open(name.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "it changed while it was opened";
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

OutputStream::~OutputStream() {
    if (fd_ >= 0) ::close(fd_);
}

bool OutputStream::open(const fs::path& name, std::string& error) {
    const Route route = routeOf(name, error);
    if (route == Route::Refused) return false;
    ownFile_ = route == Route::OwnFile;
    fd_ = ownFile_                         ? openOwnFile(name, error)
          : route == Route::StandardOutput ? openStandardOutput(error)
                                           : openStream(name, error);
    return fd_ >= 0;
}

bool OutputStream::write(std::string_view bytes, std::string& error) {
    if (fd_ >= 0 && writeWhole(fd_, bytes)) return true;
    error = fd_ < 0 ? "it is closed" : std::strerror(errno);
    return false;
}

bool OutputStream::close(std::string& error) {
    if (fd_ < 0) return true;
    const bool synced = !ownFile_ || ::fsync(fd_) == 0;
    const int syncError = errno;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (synced && closed) return true;
    error = std::strerror(synced ? errno : syncError);
    return false;
}

bool writeOutput(const fs::path& name, std::string_view bytes, std::string& error) {
    const Route route = routeOf(name, error);
    if (route == Route::Refused) return false;
    if (route == Route::OwnFile) return writeFileAtomically(name, bytes, error);
    OutputStream out;
    return out.open(name, error) && out.write(bytes, error) && out.close(error);
}

}  // namespace engine
