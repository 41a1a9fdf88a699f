#include "platform/HttpChild.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

extern char** environ;

namespace platform {

namespace {

// The first line: whether a status came back and the status; the second: the error, one line;
// then the body to the end.
constexpr char kLineEnd = '\n';

std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), kLineEnd, ' ');
    return text;
}

HttpResponse failed(std::string why) {
    HttpResponse r;
    r.error = std::move(why);
    return r;
}

}  // namespace

std::string HttpChild::encode(const HttpResponse& r) {
    return std::string(r.received ? "1 " : "0 ") + std::to_string(r.status) + kLineEnd +
           oneLine(r.error) + kLineEnd + r.body.substr(0, kMaxBodyBytes);
}

HttpResponse HttpChild::decode(const std::string& bytes) {
    const std::size_t first = bytes.find(kLineEnd);
    const std::size_t second = first == std::string::npos ? first : bytes.find(kLineEnd, first + 1);
    if (second == std::string::npos || (bytes[0] != '0' && bytes[0] != '1') || bytes[1] != ' ')
        return failed("the probe's helper gave no answer");
    HttpResponse r;
    r.received = bytes[0] == '1';
    r.status = std::strtol(bytes.c_str() + 2, nullptr, 10);
    r.error = bytes.substr(first + 1, second - first - 1);
    r.body = bytes.substr(second + 1, kMaxBodyBytes);
    return r;
}

HttpResponse HttpChild::get(const std::string& url, int timeoutMs) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return failed("no pipe for the probe's helper");
    std::string timeout = std::to_string(timeoutMs);
    std::string program = helper_, address = url;
    char* argv[] = {program.data(), address.data(), timeout.data(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
    // The game's own files (its window's connection, its sound device) stay with the game.
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, helper_.c_str(), &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return failed("cannot start the probe's helper " + helper_);
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 1) + kStartGraceMs);
    std::string bytes;
    char chunk[1024];
    bool ended = false;
    while (!ended) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p{out[0], POLLIN, 0};
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) == 0) break;
        const ssize_t n = read(out[0], chunk, sizeof chunk);
        if (n > 0 && bytes.size() < kMaxBodyBytes * 2)
            bytes.append(chunk, static_cast<std::size_t>(n));
        ended = n == 0 || (n < 0 && errno != EINTR);
    }
    close(out[0]);
    if (!ended) kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ended) return failed("no answer within " + timeout + " ms");
    return decode(bytes);
}

}  // namespace platform
