#pragma once
// The log of one run: every line goes to skidra.log in the run's state folder, and the warnings
// (every line, when asked) to standard error; the last run's file is kept beside it as
// skidra.log.old. The file holds at most a cap of
// bytes and then says so in a last line; a write that fails (a full disk) ends the file with a
// line on standard error. A line that repeats within a second is written once, then once a
// second with the count, so a line logged every frame cannot flood either.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/FileLimits.h"
#include "engine/Log.h"

namespace engine {

class LogFile {
public:
    static constexpr const char* kFileName = "skidra.log";
    static constexpr const char* kPreviousName = "skidra.log.old";
    static constexpr double kRepeatSeconds = 1.0;

    using Clock = std::function<double()>;  // seconds, for the repeat window

    // Becomes the log's sink until destroyed. An empty folder: no file. `echoFd` is where the
    // warnings are also written, and the information too with `echoInfo`, or once the file
    // cannot be kept (-1: nowhere).
    explicit LogFile(const std::filesystem::path& folder, std::size_t cap = limits::kLogFileBytes,
                     Clock clock = {}, int echoFd = 2, bool echoInfo = false);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    const std::filesystem::path& file() const { return file_; }

private:
    void write(std::string_view line, LogLevel level);
    void flushRepeats();
    void emit(std::string_view line, LogLevel level);
    void closeFile(const std::string& why);

    std::filesystem::path file_;
    std::size_t cap_;
    Clock clock_;
    int echoFd_;
    bool echoInfo_;
    int fd_ = -1;
    std::size_t written_ = 0;
    std::string last_;
    LogLevel lastLevel_ = LogLevel::info;
    double windowStart_ = 0.0;
    long long repeats_ = 0;
    LogSink previous_;
};

}  // namespace engine
