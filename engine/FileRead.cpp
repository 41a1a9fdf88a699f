#include "engine/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Quoted.h"

namespace engine {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

// Uses the largest unit that divides the cap evenly, so the text is exact: 65536 gives "64 KiB",
// 1536 gives "1536 bytes".
std::string capText(std::size_t cap) {
    return cap % (1024 * 1024) == 0 ? std::to_string(cap / (1024 * 1024)) + " MiB"
           : cap % 1024 == 0        ? std::to_string(cap / 1024) + " KiB"
                                    : std::to_string(cap) + " bytes";
}

FileRead failed(FileRead::Status status, std::string reason) {
    FileRead r;
    r.status = status;
    r.reason = std::move(reason);
    return r;
}

FileRead readCapped(const std::filesystem::path& file, std::size_t cap, bool regularOnly) {
    // Not blocking on the open, which a pipe without a writer would hang.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return failed(FileRead::Status::Missing, "is not there");
        return failed(FileRead::Status::Unreadable, std::strerror(error));
    }
    struct stat info {};
    const bool examined = ::fstat(fd, &info) == 0;
    if (!examined || S_ISDIR(info.st_mode) || (regularOnly && !S_ISREG(info.st_mode))) {
        const int error = errno;
        ::close(fd);
        return failed(FileRead::Status::Unreadable,
                      examined ? "it is " + kindOfFile(info.st_mode) : std::strerror(error));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FileRead r;
    if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) <= cap)
        r.bytes.reserve(static_cast<std::size_t>(info.st_size));
    // One byte past the cap tells a file of exactly the cap from a larger one.
    while (r.bytes.size() <= cap) {
        const std::size_t before = r.bytes.size();
        const std::size_t want = std::min(kChunk, cap + 1 - before);
        r.bytes.resize(before + want);
        const ssize_t n = ::read(fd, r.bytes.data() + before, want);
        if (n < 0 && errno == EINTR) {
            r.bytes.resize(before);
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return failed(FileRead::Status::Unreadable, std::strerror(error));
        }
        r.bytes.resize(before + static_cast<std::size_t>(n));
        if (n == 0) break;
    }
    ::close(fd);
    if (r.bytes.size() > cap)
        return failed(FileRead::Status::TooLarge, "is larger than its cap of " + capText(cap));
    r.status = FileRead::Status::Read;
    return r;
}

}  // namespace

FileRead readFile(const std::filesystem::path& file, std::size_t cap) {
    return readCapped(file, cap, false);
}

FileRead readRegularFile(const std::filesystem::path& file, std::size_t cap) {
    return readCapped(file, cap, true);
}

std::string kindOfFile(unsigned mode) {
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a link";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

std::string describeFailedRead(const std::filesystem::path& file, const FileRead& read) {
    if (read.status == FileRead::Status::Unreadable)
        return quotePath(file) + " cannot be read (" + read.reason + ")";
    return quotePath(file) + " " + read.reason;
}

}  // namespace engine
