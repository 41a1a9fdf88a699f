#pragma once
#include "engine/Engine.h"

// Spins every direct child (the wheels of an opponent) with the traffic's speed, each frame
// while the game runs.
class RotateWithSpeed : public engine::Component {
public:
    static constexpr float kDegreesPerSpeed = 50.0f;

    float speed = 0;  // the scene's; the spin follows the traffic's speed instead

protected:
    void onUpdate() override;
};
