#pragma once
#include "engine/Engine.h"

// On the player's car body: what a touch means. The finish point completes the level, a
// hittable opponent is scored and thrown aside, a forbidden one crashes the run (once).
class CarCollisionTriggers : public engine::Component {
public:
    static constexpr float kAheadMargin = 2.0f;  // an opponent this far ahead was met head-on

    int crashFlag = 0;  // 1 once this car has crashed into a forbidden opponent

    void onTriggerEnter(engine::GameObject& other) override;
    // Scores the hit and throws the car away from the player's side.
    void PlayerCollidedWithOpponentCar(engine::GameObject& opponent);
    // Replays the hit effect on the side the opponent was met.
    void HitEffect(engine::GameObject& opponent);
};
