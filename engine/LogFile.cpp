#include "engine/LogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/AtomicFile.h"
#include "engine/Quoted.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

LogFile::LogFile(const fs::path& folder, std::size_t cap, Clock clock, int echoFd, bool echoInfo)
    : cap_(cap),
      clock_(clock ? std::move(clock) : Clock(steadySeconds)),
      echoFd_(echoFd),
      echoInfo_(echoInfo) {
    previous_ = setLogSink([this](std::string_view line, LogLevel level) { write(line, level); });
    if (folder.empty()) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    file_ = folder / kFileName;
    ::rename(file_.c_str(), (folder / kPreviousName).c_str());
    // A fresh file, never through a link planted at its name.
    fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_APPEND | O_CLOEXEC,
                 0644);
    if (fd_ < 0) {
        const std::string why = std::strerror(errno);
        const std::string line = "cannot keep a log file at " + quotePath(file_) + " (" + why +
                                 "); the log goes to standard error only\n";
        if (echoFd_ >= 0) writeWhole(echoFd_, line);
        echoInfo_ = true;  // no file has them
    }
}

LogFile::~LogFile() {
    // A pending count must go out while the file is still open.
    flushRepeats();
    if (fd_ >= 0) ::close(fd_);
    setLogSink(std::move(previous_));
}

void LogFile::write(std::string_view line, LogLevel level) {
    const double now = clock_();
    if (line == last_ && level == lastLevel_ && !last_.empty()) {
        ++repeats_;
        if (now - windowStart_ >= kRepeatSeconds) {
            flushRepeats();
            windowStart_ = now;
        }
        return;
    }
    flushRepeats();
    last_ = line;
    lastLevel_ = level;
    windowStart_ = now;
    emit(line, level);
}

void LogFile::flushRepeats() {
    if (repeats_ == 0) return;
    const long long n = repeats_;
    repeats_ = 0;
    emit(last_ + " (repeated " + std::to_string(n) + (n == 1 ? " more time)" : " more times)"),
         lastLevel_);
}

void LogFile::emit(std::string_view line, LogLevel level) {
    std::string text(line);
    text += '\n';
    if (echoFd_ >= 0 && (echoInfo_ || level == LogLevel::warning)) writeWhole(echoFd_, text);
    if (fd_ < 0) return;
    if (written_ + text.size() > cap_)
        return closeFile("it reached its cap of " + std::to_string(cap_) + " bytes");
    if (!writeWhole(fd_, text)) return closeFile(std::strerror(errno));
    written_ += text.size();
}

void LogFile::closeFile(const std::string& why) {
    const std::string line = "the log file " + quotePath(file_) + " ends here (" + why +
                             "); the rest of this run's log goes to standard error only\n";
    writeWhole(fd_, line);  // may not fit either; standard error has it
    ::close(fd_);
    fd_ = -1;
    if (echoFd_ >= 0) writeWhole(echoFd_, line);
    echoInfo_ = true;
}

}  // namespace engine
