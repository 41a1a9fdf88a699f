/*
 * Owns one read-only descriptor from constructor to destructor and reads by explicit offset, so no
 * read depends on where the last one stopped.
 */
#include "engine/OpenFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

OpenFile::OpenFile(const std::filesystem::path& file)
    : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}

OpenFile::~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::int64_t OpenFile::regularFileSize() const {
    struct stat info {};
    // Asks the open descriptor and not the path, so the answer is about the very file that
    // readAt() reads.
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return info.st_size;
}

bool OpenFile::readAt(std::uint64_t offset, std::span<std::byte> into) const {
    while (!into.empty()) {
        const ssize_t got = ::pread(fd_, into.data(), into.size(), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        // Zero is the end of the file; bytes read before it stay in the caller's buffer.
        if (got <= 0) return false;
        into = into.subspan(static_cast<std::size_t>(got));
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

void OpenFile::readAhead(std::uint64_t offset, std::size_t bytes) const {
    if (fd_ >= 0)
        ::posix_fadvise(fd_, static_cast<off_t>(offset), static_cast<off_t>(bytes),
                        POSIX_FADV_WILLNEED);
}

}  // namespace engine
