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
// The player's settings that the game's scenes apply themselves (the steering, the text size),
// at once.
void applyPlayerSettings();

}  // namespace content
