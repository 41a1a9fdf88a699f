#pragma once
// The window side of the game (SDL, GL, ImGui, libcurl and the many libraries behind them) is a
// module beside the executable, loaded only when a window opens, so a headless run maps none of
// them. The module takes the engine and the game from the executable, which exports them: one
// copy of each, and one operator new, the allocation counter's.
#include "app/WindowRunner.h"

// The module's one entry point: runWindow.
extern "C" int skidraRunWindow(app::Session& session, const app::Options& options,
                               app::AllocationCounter allocations);

namespace app {

// Loads the module from the executable's own folder (never the current one, nor a folder named
// by the environment) and plays the window through it. Returns 1, with one message, when the
// module is missing or broken.
int runWindowModule(Session& session, const Options& options, AllocationCounter allocations);

}  // namespace app
