#include "platform/AnalyticsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/FileRead.h"
#include "engine/Log.h"
#include "engine/Quoted.h"

namespace platform {

AnalyticsFile::AnalyticsFile(const std::filesystem::path& folder, std::size_t maxBytes)
    : maxBytes_(maxBytes) {
    if (folder.empty()) return;
    file_ = folder / kFileName;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                 0644);
    if (fd_ < 0) {
        const std::string why = errno == ELOOP ? "it is a link" : std::strerror(errno);
        engine::warn("analytics: cannot open " + engine::quotePath(file_) + " (" + why +
                     "); events are not kept");
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        engine::warn("analytics: " + engine::quotePath(file_) + " is " +
                     engine::kindOfFile(info.st_mode) + "; events are kept only in a regular file");
        ::close(fd_);
        fd_ = -1;
        return;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    size_ = static_cast<std::size_t>(info.st_size);
}

AnalyticsFile::~AnalyticsFile() {
    if (fd_ >= 0) ::close(fd_);
}

void AnalyticsFile::stop(const std::string& why) {
    engine::warn("analytics: " + engine::quotePath(file_) + " " + why +
                 "; later events are not kept");
    ::close(fd_);
    fd_ = -1;
}

void AnalyticsFile::progression(ProgressionStatus status, const std::string& name) {
    if (fd_ < 0) return;
    const double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const nlohmann::json line = {{"status", statusName(status)}, {"name", name}, {"time", now}};
    const std::string text = line.dump() + "\n";
    if (size_ + text.size() > maxBytes_) return stop("is full");
    if (!engine::writeWhole(fd_, text))
        return stop(std::string("cannot be written (") + std::strerror(errno) + ")");
    size_ += text.size();
}

}  // namespace platform
