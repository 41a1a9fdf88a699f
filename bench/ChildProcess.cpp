/*
 * Spawns a program with a filtered environment, sends its stdout and stderr to a file, waits for
 * it and returns timings, status and text as a ChildRun. runGame() builds on runOffscreen(),
 * adding the data folder and the game's path in the build tree.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>

extern char** environ;

namespace bench {

bool ChildRun::succeeded() const {
    // A program that could not be spawned keeps status -1, which does not read as a normal exit,
    // so it counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<double> ChildRun::secondsTo(std::string_view marker) const {
    const std::size_t at = out.find(marker);
    if (at == std::string::npos) return std::nullopt;
    // With `started` at 100.0 and 100.25 written after the marker, the result is 0.25. strtod
    // skips blanks before the number.
    return std::strtod(out.c_str() + at + marker.size(), nullptr) - started;
}

double monotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::filesystem::path buildTreeProgram(const std::string& program) {
    // This program lives in the build tree's bench/.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / program;
}

ChildRun runOffscreen(const std::filesystem::path& binary, std::vector<std::string> args,
                      const std::filesystem::path& folder) {
    const std::string outPath = (folder / "out").string();
    args.insert(args.begin(), binary.string());
    // The pointers lead into the strings of `args`, so `args` must not change until the spawn. The
    // list ends with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Inherited SDL_ variables are dropped below, so these two settings have no rivals in the
    // child's environment.
    std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("SDL_", 0) != 0 && std::string(*e).rfind("DISPLAY=", 0) != 0)
            env.push_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Must follow the open: the actions run in order, and this makes stderr a copy of the new
    // stdout. Sharing one file offset, the two streams do not overwrite each other.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    ChildRun run;
    pid_t pid = 0;
    run.started = monotonicSeconds();
    if (posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), envp.data()) == 0) {
        rusage usage{};
        // Gives the usage of this child alone, where getrusage() would mix in earlier children.
        // Linux reports ru_maxrss in kilobytes.
        wait4(pid, &run.status, 0, &usage);
        run.seconds = monotonicSeconds() - run.started;
        run.peakKilobytes = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&files);
    std::ifstream in(outPath);
    run.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

ChildRun runGame(std::vector<std::string> args, const std::filesystem::path& folder) {
    args.insert(args.end(), {"--data-dir", (folder / "data").string()});
    return runOffscreen(buildTreeProgram("app/skidra"), std::move(args), folder);
}

std::filesystem::path scratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skidra-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in `pattern` itself.
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // For 1, 2, 3, 10 this is 0.5 * (2 + 3) = 2.5.
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

}  // namespace bench
