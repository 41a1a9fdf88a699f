#include "app/HeadlessRunner.h"

#include <cmath>

namespace app {

int runHeadless(Session& session, const Options& options) {
    engine::Engine& e = session.engine();
    session.boot();
    const double seconds = options.seconds.value_or(INFINITY);
    const auto frames = std::isinf(seconds)
                            ? UINT64_MAX
                            : static_cast<std::uint64_t>(std::llround(seconds / Session::kHeadlessFrameSeconds));
    for (std::uint64_t i = 0; i < frames && !quitRequested(); ++i) {
        session.deliverScriptedInput();
        e.runFrame(Session::kHeadlessFrameSeconds);
    }
    e.shutdown();
    return 0;
}

}  // namespace app
