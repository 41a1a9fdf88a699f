#pragma once
#include "engine/Engine.h"

// Keeps its object with the player's car (sideways and, as it drives off, ahead) in the physics
// steps that move the car, so what rides on it (tyre sprays, hit effects) is drawn with the car
// between steps.
class PlayerCarFollower : public engine::Component {
protected:
    void onPhysicsStep() override;
};
