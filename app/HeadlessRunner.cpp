/*
 * Boots the session, then plays it at the headless frame rate, through the replay's player if
 * there is one and a plain Frontend otherwise.
 */
#include "app/HeadlessRunner.h"

#include "backend/Frontend.h"

namespace app {

int runHeadless(Session& session, const Options& options) {
    session.boot();
    backend::Frontend nothing;
    backend::GameLoop::Options loopOptions;
    loopOptions.frameCap = Session::kHeadlessFrameRate;
    loopOptions.seconds = options.seconds;
    backend::Frontend* replay = session.replayPlayer();
    return session.play(replay ? *replay : nothing, loopOptions);
}

}  // namespace app
