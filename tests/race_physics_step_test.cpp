// The physics step's length decides whether each lane of traffic closes in on the player.
#include <gtest/gtest.h>

#include "race/OpponentController.h"
#include "race/PhysicsStep.h"
#include "race/RoadsController.h"

namespace {

TEST(PhysicsStep, EveryStartLaneClosesInBriskly) {
    constexpr float kMinClosingPerSecond = 5.0f;
    const float drift = distancePerStep(OpponentController::kMinVelocity + 0.2f, kPhysicsStepSeconds);
    for (const auto& layout : OpponentController::kStartLaneSpeeds)
        for (const float laneSpeed : layout) {
            const float closing = (drift - laneSpeed) / kPhysicsStepSeconds;
            EXPECT_GE(closing, kMinClosingPerSecond) << "lane speed " << laneSpeed;
        }
}

TEST(PhysicsStep, TheRoadsPacePerSecondDoesNotDependOnTheStep) {
    const float speed = RoadsController::kMinVelocity + RoadsController::kRoadSpeed;
    for (const float step : {0.02f, kPhysicsStepSeconds, 0.04f})
        EXPECT_NEAR(distancePerStep(speed, step) / step, 38.2530f, 1e-3f);
}

}  // namespace
