#pragma once
// The diagnostic log: plain text lines, no timestamps; the game's own texts exactly. A line is
// information (what happened: the game's own texts, a file made, a cache baked) or a warning
// (something did not work as it should: a file that cannot be read or written, a bad value, a
// missing device); a run's terminal shows only the warnings unless asked for all.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { info, warning };

void log(std::string_view line);   // information
void warn(std::string_view line);  // a warning or an error

// Where lines go. The default sink writes them all to standard error (standard output carries
// only what the user asks for); a run's LogFile sends them to its file and the warnings to
// standard error. Returns the previous sink so a test or the trace writer can capture lines and
// put the old sink back.
using LogSink = std::function<void(std::string_view, LogLevel)>;
LogSink setLogSink(LogSink sink);

// Captures every line for as long as it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<std::string>& warnings() const { return warnings_; }
    bool contains(std::string_view line) const;

private:
    std::vector<std::string> lines_;     // every line
    std::vector<std::string> warnings_;  // the warnings among them
    LogSink previous_;
};

}  // namespace engine
