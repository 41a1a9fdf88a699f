#include "app/FileClash.h"

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "engine/OutputStream.h"
#include "engine/Quoted.h"

namespace app {

namespace {

namespace fs = std::filesystem;

struct NamedFile {
    const char* option;
    std::string name;
    bool written;
};

std::vector<NamedFile> namedFiles(const Options& o) {
    std::vector<NamedFile> files{{"--script", o.scriptFile, false},
                                 {"--replay", o.replayFile, false},
                                 {"--trace", o.traceFile, true},
                                 {"--state", o.stateFile, true},
                                 {"--record", o.recordFile, true}};
    for (const ScreenshotRequest& shot : o.screenshots)
        files.push_back({"--screenshot", shot.file, true});
    std::erase_if(files, [](const NamedFile& f) { return f.name.empty(); });
    return files;
}

// A name as the system would resolve it, for names of files that are not there yet.
fs::path resolved(const std::string& name) {
    std::error_code ec;
    const fs::path full = fs::weakly_canonical(fs::absolute(name, ec), ec);
    return ec ? fs::path(name).lexically_normal() : full;
}

bool sameFile(const std::string& a, const std::string& b) {
    if (a == engine::kStandardOutput || b == engine::kStandardOutput) return false;
    struct stat first {
    }, second{};
    const bool firstThere = ::stat(a.c_str(), &first) == 0;
    const bool secondThere = ::stat(b.c_str(), &second) == 0;
    if (firstThere && secondThere)
        return S_ISREG(first.st_mode) && first.st_dev == second.st_dev &&
               first.st_ino == second.st_ino;
    return !firstThere && !secondThere && resolved(a) == resolved(b);
}

}  // namespace

std::string clashingFiles(const Options& options) {
    const std::vector<NamedFile> files = namedFiles(options);
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            const NamedFile& a = files[i];
            const NamedFile& b = files[j];
            if ((!a.written && !b.written) || !sameFile(a.name, b.name)) continue;
            const std::string both = std::string(a.option) + " " + engine::quotePath(a.name) +
                                     " and " + b.option + " " + engine::quotePath(b.name);
            return both + " are the same file; " +
                   (a.written && b.written ? "one output would destroy the other"
                                           : "the output would destroy the input");
        }
    return {};
}

}  // namespace app
