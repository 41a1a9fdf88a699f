#pragma once
#include "effects/FlashingLight.h"

// A beacon that blinks hard: on in half the physics steps, at random. Switched off as a
// component, it leaves its light burning.
class FlashingLight1 : public FlashingLight {
public:
    static constexpr float kOnChance = 0.5f;

protected:
    float onChance() const override { return kOnChance; }
    void onDisable() override;
};
