#pragma once
#include <cstdint>

#include "app/Session.h"

namespace app {

// Counts heap allocations of the whole program; null where nobody counts them.
using AllocationCounter = std::uint64_t (*)();

// Plays the game in a window until it is closed (or for --seconds of unpaused real time),
// taking the --screenshot pictures on the way. Returns the process exit code: 1, with one
// message naming --headless, when no window can be opened.
int runWindow(Session& session, const Options& options, AllocationCounter allocations);

}  // namespace app
