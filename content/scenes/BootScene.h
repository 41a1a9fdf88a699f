#pragma once
#include "engine/Engine.h"

namespace content {

// The boot scene: the surviving boot component with its loading indicator.
void buildBootScene(engine::Engine& e);

}  // namespace content
