#include "app/HeadlessRunner.h"

#include "backend/Frontend.h"

namespace app {

int runHeadless(Session& session, const Options& options) {
    session.boot();
    backend::Frontend nothing;
    backend::GameLoop::Options loopOptions;
    loopOptions.frameCap = Session::kHeadlessFrameRate;
    loopOptions.seconds = options.seconds;
    return session.play(nothing, loopOptions);
}

}  // namespace app
