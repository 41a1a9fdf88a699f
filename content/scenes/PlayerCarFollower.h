#pragma once
#include "engine/Engine.h"

// Keeps its object with the player's car (sideways and, as it drives off, ahead) in the physics
// steps that move the car, so what rides on it (tyre sprays, hit effects) is drawn with the car
// between steps.
class PlayerCarFollower : public engine::Component {
public:
    // Also takes the car's height and turn, from the moment it is made: for what is fitted to
    // the car itself.
    bool rideAlong = false;

protected:
    void onCreate() override;
    void onPhysicsStep() override;

private:
    void follow();
};
