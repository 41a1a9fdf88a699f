#pragma once

namespace content {

// Choices of the command line that the scenes follow.
struct GameOptions {
    bool debugWidgets = false;  // show the tuning sliders in the scene
};

GameOptions& gameOptions();

}  // namespace content
