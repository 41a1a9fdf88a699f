#pragma once
#include "engine/Engine.h"

namespace content {

// Road scene `roadIndex` (0 for "Road_1"): the scenery kit that dresses both segments, and
// the place's fog.
void buildRoadScene(engine::Engine& e, int roadIndex);

}  // namespace content
