#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "app/FileClash.h"
#include "engine/FloatChars.h"
#include "engine/Quoted.h"

namespace app {

namespace {

// Plain decimal only: no spaces, no sign but a minus, no hexadecimal, no inf or nan.
bool parseDouble(const std::string& text, double& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [p, ec] = engine::fromChars(first, last, out);
    return !text.empty() && ec == std::errc() && p == last && std::isfinite(out);
}

// Digits only: from_chars takes no sign or leading space for an unsigned type, and reports a
// number over 64 bits as an error. The test of `p` refuses "12a", although `out` may already hold
// 12 by then, so callers must not use it after a false result.
bool parseUint(const std::string& text, std::uint64_t& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [p, ec] = std::from_chars(first, last, out);
    return !text.empty() && ec == std::errc() && p == last;
}

// A word of the form --name, or -h. A value that truly starts with "--" (a file name) can be
// given as ./--name.
bool looksLikeOption(const std::string& word) {
    return word.rfind("--", 0) == 0 || word == "-h";
}

// "WxH" with both sides from 1 to kMaxWindowSide pixels.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
    // is no whole number.
    const std::size_t x = text.find('x');
    std::uint64_t w = 0, h = 0;
    if (x == std::string::npos || !parseUint(text.substr(0, x), w) ||
        !parseUint(text.substr(x + 1), h))
        return false;
    // The range is checked on the 64-bit values, so the casts to int below cannot overflow. Width
    // and height are written only once both sides are good.
    if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// What a recording fixes, or input that is not the recording's.
constexpr const char* kNotWithReplay[] = {
    "--seed",    "--seconds",        "--fever",     "--debug",     "--mobile",
    "--traffic", "--reset-progress", "--script",    "--autopilot", "--record",
    "--window",  "--showcase",       "--screenshot"};

// The field of an option whose value is a file, or null when `name` is no such option.
std::string* fileOption(Options& o, const std::string& name) {
    // The result points into `o`, so the parser handles all of these options in one branch, and a
    // new one needs only its field and a line here.
    if (name == "--state") return &o.stateFile;
    if (name == "--script") return &o.scriptFile;
    if (name == "--trace") return &o.traceFile;
    if (name == "--record") return &o.recordFile;
    if (name == "--replay") return &o.replayFile;
    return nullptr;
}

}  // namespace

std::string usage() {
    return "usage: skidra [options]\n"
           "  --headless        run without a window or sound, on a fixed 60 Hz frame clock\n"
           "  --seconds S       run S seconds, then exit\n"
           "  --seed N          seed of the random generator (default 1)\n"
           "  --data-dir DIR    keep everything in DIR: progress, settings, caches and the log\n"
           "  --screenshot T:FILE\n"
           "                    save a PNG of the window at game time T (repeatable)\n"
           "  --window WxH      open the window W by H pixels (default 540x960)\n"
           "  --debug           show the debug panel in the window\n"
           "  --showcase        start in the scene that shows what the renderer draws\n"
           "  --fever N         hold the race's look at streak level N (for pictures)\n"
           "  --export-sound NAME FILE\n"
           "                    write the game's sound NAME as a WAV file, then exit\n"
           "  --script FILE     feed the input events of FILE (see the README)\n"
           "  --state FILE      write a JSON snapshot of the run to FILE at exit (- for\n"
           "                    standard output)\n"
           "  --trace FILE      write what happens in the run to FILE, a JSON object a line\n"
           "                    (- for standard output)\n"
           "  --autopilot       let the built-in player play: start, steer, continue, retry\n"
           "  --reset-progress  delete every stored key first: level 1, score 0, first vehicle\n"
           "  --mobile          run as on a phone: the skip control plays a rewarded video\n"
           "                    from a simulated advertising service\n"
           "  --traffic KIND    lanes (default): traffic placed lane by lane; queue: also a\n"
           "                    queue of cars placed one behind the other\n"
           "  --record FILE     write the run's seed and every input with its frame to FILE\n"
           "  --replay FILE     play the run recorded in FILE again, headless\n"
           "  --verbose         show every log line on standard error, not only the warnings\n"
           "  --help            show this help\n"
           "  --version         show the version\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    std::set<std::string, std::less<>> given;  // the options with a value seen so far
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The next word, unless it is missing or is itself an option (a value was left out).
        // An option with one value may come once; a second would silently win over the first.
        bool counted = false;  // --export-sound asks for two words
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            if (looksLikeOption(args[i + 1])) {
                r.error = a + " needs a value, not the option " + engine::quote(args[i + 1]);
                return false;
            }
            if (!counted && a != "--screenshot" && !given.insert(a).second) {
                r.error = a + " is given twice";
                return false;
            }
            counted = true;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            double s = 0;
            if (!parseDouble(v, s) || s < 0) {
                r.error =
                    "--seconds wants a number of seconds of 0 or more, not " + engine::quote(v);
                return r;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            if (!parseUint(v, o.seed)) {
                r.error = "--seed wants a whole number of 0 or more, not " + engine::quote(v);
                return r;
            }
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--data-dir wants a folder";
                return r;
            }
            o.dataDir = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            const std::size_t colon = v.find(':');
            ScreenshotRequest shot;
            if (colon == std::string::npos || !parseDouble(v.substr(0, colon), shot.time) ||
                shot.time < 0 || colon + 1 == v.size()) {
                r.error = "--screenshot wants TIME:FILE, a time of 0 or more seconds, not " +
                          engine::quote(v);
                return r;
            }
            shot.file = v.substr(colon + 1);
            o.screenshots.push_back(std::move(shot));
        } else if (a == "--window") {
            if (!value(v)) return r;
            if (!parseWindowSize(v, o.windowWidth, o.windowHeight)) {
                r.error = "--window wants WIDTHxHEIGHT in pixels, each from 1 to " +
                          std::to_string(kMaxWindowSide) + ", not " + engine::quote(v);
                return r;
            }
            o.windowSizeGiven = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--reset-progress") {
            o.resetProgress = true;
        } else if (a == "--mobile") {
            o.mobile = true;
        } else if (a == "--traffic") {
            if (!value(v)) return r;
            if (v != "lanes" && v != "queue") {
                r.error = "--traffic wants lanes or queue, not " + engine::quote(v);
                return r;
            }
            o.queueTraffic = v == "queue";
        } else if (a == "--showcase") {
            o.showcase = true;
        } else if (a == "--export-sound") {
            if (!value(o.exportSoundName) || !value(o.exportSoundFile)) return r;
            if (o.exportSoundName.empty() || o.exportSoundFile.empty()) {
                r.error = "--export-sound wants a sound's name and a file";
                return r;
            }
        } else if (a == "--fever") {
            if (!value(v)) return r;
            std::uint64_t level = 0;
            if (!parseUint(v, level) || level > kMaxFeverLevel) {
                r.error = "--fever wants a streak level from 0 to " +
                          std::to_string(kMaxFeverLevel) + ", not " + engine::quote(v);
                return r;
            }
            o.feverLevel = static_cast<int>(level);
        } else if (std::string* file = fileOption(o, a)) {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = a + " wants a file";
                return r;
            }
            *file = v;
        } else {
            r.error = "unknown option " + engine::quote(a) + " (see --help)";
            return r;
        }
    }
    if (o.headless && !o.screenshots.empty())
        r.error = "--screenshot needs the window; it cannot go with --headless";
    if (!o.replayFile.empty()) {
        // The recording holds the run's seed, options and input; the replay plays it headless.
        for (const char* other : kNotWithReplay)
            if (std::find(args.begin(), args.end(), other) != args.end())
                r.error =
                    std::string("--replay plays the recorded run as it was; it cannot go with ") +
                    other;
        o.headless = true;
    }
    if (!o.recordFile.empty() && o.showcase)
        r.error = "--record records the game; it cannot go with --showcase";
    if (r.error.empty()) r.error = clashingFiles(o);
    return r;
}

}  // namespace app
