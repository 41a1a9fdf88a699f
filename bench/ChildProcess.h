#pragma once
// A program of the build tree run as a child on SDL's offscreen video driver (no sound device),
// timed from its spawn to its exit, with its peak resident memory and what it wrote.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct ChildRun {
    std::string out;       // what it wrote to stdout and stderr
    double started = 0.0;  // the monotonic clock at the spawn
    double seconds = 0.0;
    long peakKilobytes = 0;
    int status = -1;  // as wait() gives it
    bool succeeded() const;
    // From the spawn to the monotonic clock's seconds written after the first `marker`.
    std::optional<double> secondsTo(std::string_view marker) const;
};

double monotonicSeconds();

// `program`: a path under the build tree's root, e.g. "app/skidra".
std::filesystem::path buildTreeProgram(const std::string& program);
ChildRun runOffscreen(const std::filesystem::path& binary, std::vector<std::string> args,
                      const std::filesystem::path& folder);
// The game with `args` and its data in `folder`/data.
ChildRun runGame(std::vector<std::string> args, const std::filesystem::path& folder);
// A fresh folder under the temporary folder; empty when none can be made.
std::filesystem::path scratchFolder();
double median(std::vector<double> values);

}  // namespace bench
