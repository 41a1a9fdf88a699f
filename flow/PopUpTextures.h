#pragma once
// The message codes of the large and small pop-ups and the pictures the scene gives each code.
#include <memory>

#include "engine/Texture.h"

enum class LargePopUpMessages {
    perfectDrift = 0,
    driftedTooLong = 1,
    driftedTooSoon = 2,
    outOfTime = 3
};
enum class SmallPopUpMessages {
    incompleteDrift = 0,
    perfectEntry = 1,
    perfectExit = 2,
    driftMiss = 3,
    flipBonus = 4
};

struct LargePopUpTextures {
    LargePopUpMessages popUpMessage = LargePopUpMessages::perfectDrift;
    std::shared_ptr<const engine::Texture> popUpImage;
};

struct SmallPopUpTextures {
    SmallPopUpMessages popUpMessage = SmallPopUpMessages::incompleteDrift;
    std::shared_ptr<const engine::Texture> popUpImage;
};
