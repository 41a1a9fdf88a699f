#pragma once
// The haptic taps of the window build: rumble on the connected game pads.
#include <SDL_timer.h>

#include "backend/GamePads.h"
#include "platform/Haptics.h"

namespace app {

class PadHaptics : public platform::Haptics {
public:
    explicit PadHaptics(backend::GamePads& pads) : pads_(pads) {}
    void light() override { pads_.play(backend::GamePads::kLight, SDL_GetTicks()); }
    void heavy() override { pads_.play(backend::GamePads::kHeavy, SDL_GetTicks()); }
    void success() override { pads_.play(backend::GamePads::kSuccess, SDL_GetTicks()); }

private:
    backend::GamePads& pads_;
};

}  // namespace app
