#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.h"

namespace app {

// What a run ends in, for scripts and tests: the clock, the scenes, the stored preferences,
// the run flags, the player's car, the race's figures and the panels on screen.
nlohmann::json stateSnapshot(engine::Engine& e);
// The snapshot's fields that follow the wall clock in a window run; a run and its replay agree
// on everything else.
inline constexpr const char* kRealTimeFields[] = {"realTime"};
// The snapshot without those fields.
nlohmann::json withoutRealTime(nlohmann::json snapshot);
// Writes the snapshot to the output `path` (OutputStream.h: a file is replaced atomically, "-"
// is standard output); false with a log line when it cannot.
bool writeStateSnapshot(engine::Engine& e, const std::string& path);

}  // namespace app
