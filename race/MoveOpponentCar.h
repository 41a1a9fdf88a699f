#pragma once
#include "engine/Engine.h"

class Vehicle;

// Moves one opponent body each physics step by its own speed less the traffic's drift; once the
// player has crossed the finish line, every unhit car still ahead of the player's car pulls away.
class MoveOpponentCar : public engine::Component {
public:
    static constexpr float kPullAwayDistance = 40.0f;
    static constexpr float kPullAwaySeconds = 3.0f;

    engine::Ref<Vehicle> opponent;  // the car's record, found among the body's parents

protected:
    void onStart() override;
    void onPhysicsStep() override;
};
