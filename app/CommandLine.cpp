#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {

bool parseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

bool parseUint(const std::string& text, std::uint64_t& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [p, ec] = std::from_chars(first, last, out);
    return !text.empty() && ec == std::errc() && p == last;
}

}  // namespace

std::string usage() {
    return "usage: skidra [options]\n"
           "  --headless        run without a window or sound, on a fixed 60 Hz frame clock\n"
           "  --seconds S       run S seconds, then exit\n"
           "  --seed N          seed of the random generator (default 1)\n"
           "  --data-dir DIR    keep preferences and settings in DIR\n"
           "  --screenshot T:FILE\n"
           "                    save a PNG of the window at game time T (repeatable)\n"
           "  --debug           show the debug panel in the window\n"
           "  --showcase        start in the scene that shows what the renderer draws\n"
           "  --script FILE     feed the input events of FILE (see the README)\n"
           "  --state FILE      write a JSON snapshot of the run to FILE at exit\n"
           "  --trace FILE      write what happens in the run to FILE, a JSON object a line\n"
           "  --help            show this help\n"
           "  --version         show the version\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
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
                r.error = "--seconds wants a number of seconds of 0 or more, not '" + v + "'";
                return r;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            if (!parseUint(v, o.seed)) {
                r.error = "--seed wants a whole number of 0 or more, not '" + v + "'";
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
                r.error = "--screenshot wants TIME:FILE, a time of 0 or more seconds, not '" + v +
                          "'";
                return r;
            }
            shot.file = v.substr(colon + 1);
            o.screenshots.push_back(std::move(shot));
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--showcase") {
            o.showcase = true;
        } else if (a == "--state" || a == "--script" || a == "--trace") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = a + " wants a file";
                return r;
            }
            (a == "--state" ? o.stateFile : a == "--script" ? o.scriptFile : o.traceFile) = v;
        } else {
            r.error = "unknown option '" + a + "' (see --help)";
            return r;
        }
    }
    if (o.headless && !o.screenshots.empty())
        r.error = "--screenshot needs the window; it cannot go with --headless";
    return r;
}

}  // namespace app
