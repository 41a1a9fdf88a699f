#pragma once

// The physics step: 1/30 s of game time.
//
// Traffic drifts toward the camera by 0.28 × step × 100 / 1.66 per step while every lane adds
// its own fixed speed per step (0.15 to 0.35), so the step's length decides whether a lane
// closes in on the player at all: the 0.35 lane only does for steps above about 0.0208 s, and
// at 0.02 s it would drift ahead forever and drain the pool into it. At 1/30 s every lane
// closes in at 6.4 to 12.4 units per second of game time, brisk enough to keep the road busy.
// The road's pace per second does not depend on the step. Longer steps would make the car's
// sideways response coarser; the renderer interpolates between steps, so motion stays smooth.
inline constexpr float kPhysicsStepSeconds = 1.0f / 30.0f;

// The distance per physics step of `stepSeconds` for a speed setting of the road or the traffic.
inline float distancePerStep(float speedSetting, float stepSeconds) {
    return speedSetting * stepSeconds * 100.0f / 1.66f;
}
