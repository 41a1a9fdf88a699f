#pragma once
#include "engine/Engine.h"

class HelpManager;

namespace content {

// The hint hand and its arrow inside the steering help, and the touch hint over the pad, handed
// to the tutorial.
void buildTutorialHints(engine::Engine& e, engine::GameObject& userHelpUI,
                        engine::GameObject& layout, HelpManager& help);

}  // namespace content
