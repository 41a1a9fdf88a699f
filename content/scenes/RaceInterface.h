#pragma once
#include "engine/Engine.h"

class PlayerHitCounter;
class UiManager;

namespace content {

// Every screen of a run (start, race, crash, level complete, statistics, settings, how to play,
// pop-ups), laid out at the reference screen, scaled to the real one, and handed to the race
// flow; the streak's label to the hit counter.
void buildRaceInterface(engine::Engine& e, engine::GameObject& canvas, UiManager& flow,
                        PlayerHitCounter& hits);

}  // namespace content
