#pragma once
// Runs the built game binary as a player or a script would, and reads what it leaves: its
// output, its exit code, the pictures it writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "engine/Math.h"

extern char** environ;

namespace test {

using Args = std::vector<std::string>;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The environment of SDL's offscreen video driver (real GL through EGL, no display) with the
// sound on SDL's dummy driver. Mesa's drivers keep a few blocks at exit from code they unload,
// which the sanitizer build's leak check cannot attribute; it is off for these runs.
inline const Args kOffscreen{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "-DISPLAY",
                             "-WAYLAND_DISPLAY", "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"};

// The built binary, started and not yet waited for, its output captured.
class Process {
public:
    // `environment` entries "NAME=value" set a variable and "-NAME" removes one; `binary` is the
    // built one unless a test runs a copy.
    Process(const Args& args, const Args& environment = {},
            const std::string& binary = SKIDRA_BINARY) {
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, outPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&files, 2, errPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            bool replaced = false;
            for (const std::string& change : environment)
                replaced |= change == "-" + name || change.rfind(name + "=", 0) == 0;
            if (!replaced) env.push_back(entry);
        }
        for (const std::string& change : environment)
            if (change.front() != '-') env.push_back(change);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const int spawned =
            posix_spawn(&pid_, binary.c_str(), &files, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << binary << ": " << std::strerror(spawned);
            pid_ = 0;
        }
    }
    ~Process() {
        if (pid_ != 0) wait();
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    void signal(int number) const {
        if (pid_ != 0) kill(pid_, number);
    }
    // Waits for the end of the run and reads what it left.
    Outcome wait() {
        if (pid_ == 0) return {};
        int status = 0;
        waitpid(pid_, &status, 0);
        return ended(status);
    }
    // The same, for a run that might hang: past `limit` it is killed, and that is a failure.
    Outcome waitAtMost(std::chrono::seconds limit) {
        if (pid_ == 0) return {};
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > giveUp) {
                ADD_FAILURE() << "the run did not end within " << limit.count() << " s";
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return ended(status);
    }
    pid_t pid() const { return pid_; }

private:
    Outcome ended(int status) {
        pid_ = 0;
        Outcome run;
        run.exitCode = WIFEXITED(status)     ? WEXITSTATUS(status)
                       : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                             : -1;
        run.out = slurp(outPath());
        run.err = slurp(errPath());
        return run;
    }
    std::string outPath() const { return (capture_.path() / "out").string(); }
    std::string errPath() const { return (capture_.path() / "err").string(); }

    TempDir capture_;
    pid_t pid_ = 0;
};

inline Outcome runBinary(const Args& args, const Args& environment = {},
                         const std::string& binary = SKIDRA_BINARY) {
    return Process(args, environment, binary).wait();
}

// A picture the binary wrote, RGBA, row 0 at the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    static Picture load(const std::filesystem::path& file) {
        Picture p;
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4);
        if (!data) return p;
        p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
        stbi_image_free(data);
        return p;
    }
    bool empty() const { return rgba.empty(); }
    engine::Vec3 pixel(int x, int y) const {
        const unsigned char* px = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return engine::Vec3(px[0], px[1], px[2]) / 255.0f;
    }
};

}  // namespace test
