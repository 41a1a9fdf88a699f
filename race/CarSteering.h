#pragma once
#include "engine/Engine.h"

class PlayerController;
namespace engine {
class RectTransform;
}

// The on-screen steering indicator: its mark follows the car, two units per unit of the car's
// x, the other way.
class CarSteering : public engine::Component {
public:
    static constexpr float kFollowRate = 60.0f;  // fraction of the gap closed per second

    engine::Ref<engine::RectTransform> carSteeringBrickTransform;
    engine::Ref<PlayerController> playerController;
    float brickSpeed = 4.0f;
    float ropeXvalue = 0;  // the mark's local y at start: its centre

protected:
    void onStart() override;
    void onUpdate() override;
};
