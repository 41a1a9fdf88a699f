#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/Window.h"

namespace app {

// A picture of the window at a game time, for --screenshot T:FILE.
struct ScreenshotRequest {
    double time = 0.0;
    std::string file;
};

inline constexpr int kMaxWindowSide = 8192;  // --window sides, in pixels

struct Options {
    bool headless = false;
    std::optional<double> seconds;  // run this long, then exit; the window runs until closed
    std::uint64_t seed = 1;
    std::string dataDir;                               // empty: the user's data directory
    std::vector<ScreenshotRequest> screenshots;        // in the order given
    int windowWidth = backend::Window::kDefaultWidth;  // --window
    int windowHeight = backend::Window::kDefaultHeight;
    bool windowSizeGiven = false;  // --window came: that size exactly, fitting or not
    bool debug = false;            // the debug panel in the window
    bool verbose = false;          // every log line on standard error, not only the warnings
    bool showcase = false;         // start in the renderer's showcase scene
    int feverLevel = 0;            // the race's look held at this streak level
    std::string exportSoundName;   // write this sound as a WAV file, then exit
    std::string exportSoundFile;
    std::string stateFile;   // write the state snapshot here at exit
    std::string scriptFile;  // scripted input (see InputScript.h)
    std::string traceFile;   // the run's trace (see Trace.h)
    bool autopilot = false;  // the built-in player plays (see Autopilot.h)
    // Start from an empty preferences store (--reset-progress).
    bool resetProgress = false;
    bool mobile = false;     // run as on a phone: rewarded videos from the simulated ad service
    std::string recordFile;  // write the run's input here at exit (see Replay.h)
    std::string replayFile;  // play this recorded run again, headless
    bool help = false;
    bool version = false;

    bool queueTraffic = false;  // --traffic queue: queue traffic beside the lane traffic
};

inline constexpr int kMaxFeverLevel = 99;  // past the look table a level changes nothing

struct ParseResult {
    Options options;
    std::string error;  // one line; empty when the command line is good
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
