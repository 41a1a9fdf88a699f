#pragma once
#include "engine/Engine.h"

namespace engine {
class RectTransform;
}

// Turns the steering picture of the interface against the player's sideways step, easing
// toward it, never past 30 degrees. Runs after the frame's updates, once the step is final.
class SteeringEffect : public engine::Component {
public:
    static constexpr float kMaxAngle = 30.0f;
    static constexpr float kStepToAngle = -60.0f;
    static constexpr float kEaseRate = 20.0f;  // fraction per game second

    engine::Ref<engine::RectTransform> rt;  // the picture's own rectangle, taken at start
    float zValue = 0;                       // the picture's angle now

protected:
    void onStart() override;
    void onLateUpdate() override;
};
