#include <cstdio>
#include <string>
#include <vector>

#include "app/AllocationCounter.h"
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/Session.h"
#include "app/StateSnapshot.h"
#include "app/WindowRunner.h"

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
    if (!options.traceFile.empty() && !session.openTrace(options.traceFile, error)) {
        std::fprintf(stderr, "skidra: %s\n", error.c_str());
        return 2;
    }
    const int code = options.headless ? app::runHeadless(session, options)
                                      : app::runWindow(session, options, &app::allocationCount);
    if (!options.stateFile.empty() && !app::writeStateSnapshot(session.engine(), options.stateFile)) return 1;
    return code;
}
