#pragma once
#include "engine/Engine.h"

namespace content {

// "Skidra_GamePlay": every component of the race, the camera, the light, the sky and the
// interface of the start screen and the race.
void buildGameplayScene(engine::Engine& e);

}  // namespace content
