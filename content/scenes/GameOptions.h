#pragma once
#include "race/Touchpad.h"

namespace content {

// Choices of the command line that the scenes follow.
struct GameOptions {
    bool debugWidgets = false;  // show the tuning sliders in the scene
    int feverLevel = 0;         // above 0: the race's look held at this streak level, for pictures
    Touchpad::Steering steering = Touchpad::Steering::pad;  // the players' setting, in the window
    bool vehiclePictures = true;  // drawn for the start screen; a run with no display needs none
    bool queueTraffic = false;    // the gameplay scene also carries the queue traffic
};

GameOptions& gameOptions();

}  // namespace content
