#pragma once
#include <array>

#include "engine/Engine.h"
#include "race/PhysicsStep.h"

// Opponent traffic. Placement and recycling of the pool arrive with the traffic itself; for now
// the controller publishes the shared values that the finish line, the wrecks and the wheels
// read: the traffic's drift per physics step and the count of hittable cars placed.
class OpponentController : public engine::Component {
public:
    static constexpr float kMinVelocity = 0.08f;
    // Per-lane own speeds of the four start layouts (distance per physics step).
    static constexpr std::array<std::array<float, 4>, 4> kStartLaneSpeeds{{
        {0.15f, 0.3f, 0.2f, 0.35f},
        {0.35f, 0.3f, 0.2f, 0.15f},
        {0.3f, 0.15f, 0.35f, 0.2f},
        {0.35f, 0.2f, 0.3f, 0.15f},
    }};

    static inline int hitableCount = 0;            // hittable cars placed in this run
    static inline float opponentCurrentSpeed = 0;  // distance all traffic drifts per physics step

    float opponentSpeed = 0.2f;
    float actualCurrSpeed = 0;
    float minVelocity = 0;


protected:
    void onCreate() override { hitableCount = 0; }
    void onStart() override { minVelocity = kMinVelocity; }
    void onPhysicsStep() override;
};
