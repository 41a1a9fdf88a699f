#pragma once
#include "engine/Engine.h"

namespace content {

// The boot scene: the surviving boot component with its loading indicator, the sound manager,
// the platform bridge and the rewarded video's handler with its panel.
void buildBootScene(engine::Engine& e);

}  // namespace content
