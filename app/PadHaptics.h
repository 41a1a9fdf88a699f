#pragma once
// The haptic taps of the window build: rumble on the connected game pads, while the player's
// rumble setting is on and reduced motion is off.
#include "backend/GamePads.h"
#include "flow/PlayerSettings.h"
#include "platform/Haptics.h"

namespace app {

class PadHaptics : public platform::Haptics {
public:
    explicit PadHaptics(backend::GamePads& pads) : pads_(pads) {}
    void light() override { play(backend::GamePads::kLight); }
    void heavy() override { play(backend::GamePads::kHeavy); }
    void success() override { play(backend::GamePads::kSuccess); }

private:
    void play(const backend::GamePads::Pattern& r) {
        const PlayerSettings& p = playerSettings();
        if (p.rumble && !p.reduceMotion) pads_.play(r);
    }
    backend::GamePads& pads_;
};

}  // namespace app
