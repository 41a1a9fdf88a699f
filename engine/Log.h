#pragma once
// The diagnostic log: plain text lines, no levels, no timestamps; the game's own texts exactly.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

void log(std::string_view line);

// Where lines go. The default sink writes them to standard error (standard output carries only
// what the user asks for); a run's LogFile adds the file in the data folder. Returns the previous
// sink so a test or the trace writer can capture lines and put the old sink back.
using LogSink = std::function<void(std::string_view)>;
LogSink setLogSink(LogSink sink);

// Captures every line for as long as it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view line) const;

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace engine
