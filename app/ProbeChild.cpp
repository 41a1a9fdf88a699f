// skidra-probe URL TIMEOUT_MS: one GET on libcurl, its answer written to stdout as HttpChild
// reads it; the game's window run asks it, so libcurl never loads into the game. Its own log
// lines (libcurl missing) go out as the answer's error.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "platform/HttpChild.h"
#include "platform/HttpCurl.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::string logged;
    engine::setLogSink([&](std::string_view line, engine::LogLevel) { logged.append(line); });
    platform::HttpResponse r =
        platform::HttpCurl().get(argv[1], static_cast<int>(std::strtol(argv[2], nullptr, 10)));
    if (!r.received && !logged.empty()) r.error = logged + "; " + r.error;
    const std::string bytes = platform::HttpChild::encode(r);
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data() + at, bytes.size() - at);
        if (n <= 0) return 1;
        at += static_cast<std::size_t>(n);
    }
    return 0;
}
