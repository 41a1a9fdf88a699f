#pragma once
#include "engine/Engine.h"

namespace engine {
class Light;
}

// A beacon that flickers: on in nine physics steps of ten, at random, so it reads as a
// strobe rather than a steady lamp. Switched off as a component, the light keeps the state of
// its last step.
class FlashingLight : public engine::Component {
public:
    static constexpr float kOnChance = 0.9f;

    engine::Ref<engine::Light> flashingLight;  // the light on the same object, taken at start

protected:
    void onStart() override;
    void onPhysicsStep() override;
    // How likely the light is on in a step.
    virtual float onChance() const { return kOnChance; }
};
