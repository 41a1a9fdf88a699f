#pragma once
// The haptic taps of the window build: rumble on the connected game pads.
#include "backend/GamePads.h"
#include "platform/Haptics.h"

namespace app {

class PadHaptics : public platform::Haptics {
public:
    explicit PadHaptics(backend::GamePads& pads) : pads_(pads) {}
    void light() override { pads_.play(backend::GamePads::kLight); }
    void heavy() override { pads_.play(backend::GamePads::kHeavy); }
    void success() override { pads_.play(backend::GamePads::kSuccess); }

private:
    backend::GamePads& pads_;
};

}  // namespace app
