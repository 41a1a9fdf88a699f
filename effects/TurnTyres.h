#pragma once
#include "engine/Engine.h"

// Steers a front wheel after the player's sideways step, easing toward it, never past 40
// degrees. Runs after the frame's updates, once the step is final.
class TurnTyres : public engine::Component {
public:
    static constexpr float kMaxAngle = 40.0f;
    static constexpr float kStepToAngle = 40.0f;
    static constexpr float kEaseRate = 60.0f;  // fraction per game second

    float zValue = 0;  // the steering angle now

protected:
    void onLateUpdate() override;
};
