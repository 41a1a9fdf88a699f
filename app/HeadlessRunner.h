#pragma once
#include "app/Session.h"

namespace app {

// Runs the game without a window or sound on a fixed 60 Hz frame clock, for the given seconds
// (until a termination signal when none are given); a replay plays through its player, with the
// recorded frames' lengths, until its last frame. Returns the process exit code.
int runHeadless(Session& session, const Options& options);

}  // namespace app
