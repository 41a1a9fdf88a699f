#pragma once
#include "engine/Engine.h"

// Spins every direct child (the wheels of an opponent) with the traffic's speed, each frame
// while the game runs.
class RotateWithSpeed : public engine::Component {
public:
    static constexpr float kDegreesPerSpeed = 50.0f;

protected:
    void onUpdate() override;
};
