#pragma once
#include "engine/Engine.h"

class UiManager;

namespace content {

// Every screen of a run (start, race, crash, level complete, statistics, settings, pop-ups),
// laid out at the reference screen, scaled to the real one, and handed to the race flow.
void buildRaceInterface(engine::Engine& e, engine::GameObject& canvas, UiManager& flow);

}  // namespace content
