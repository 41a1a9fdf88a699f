#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
LogSink& sink() {
    static LogSink s = [](std::string_view line, LogLevel) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    };
    return s;
}
}  // namespace

void log(std::string_view line) {
    if (sink()) sink()(line, LogLevel::info);
}

void warn(std::string_view line) {
    if (sink()) sink()(line, LogLevel::warning);
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

LogCapture::LogCapture() {
    previous_ = setLogSink([this](std::string_view line, LogLevel level) {
        lines_.emplace_back(line);
        if (level == LogLevel::warning) warnings_.emplace_back(line);
    });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order, or an outdated sink is put back.
    setLogSink(std::move(previous_));
}

bool LogCapture::contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace engine
