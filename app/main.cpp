#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/Session.h"
#include "app/StateSnapshot.h"
#include "app/WindowRunner.h"

// Every heap allocation of the game is counted, for the debug panel's allocations per frame.
namespace {
std::atomic<std::uint64_t> g_allocations{0};
std::uint64_t allocations() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "skidra: %s\n", parsed.error.c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("skidra %s\n", SKIDRA_VERSION);
        return 0;
    }
    app::InputScript script;
    std::string error;
    if (!options.scriptFile.empty() && !script.load(options.scriptFile, error)) {
        std::fprintf(stderr, "skidra: %s\n", error.c_str());
        return 2;
    }
    app::installSignalHandlers();
    app::Session session(options);
    session.setScript(std::move(script));
    const int code = options.headless ? app::runHeadless(session, options)
                                      : app::runWindow(session, options, &allocations);
    if (!options.stateFile.empty() && !app::writeStateSnapshot(session.engine(), options.stateFile)) return 1;
    return code;
}
