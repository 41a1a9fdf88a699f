// The physics step's length decides whether each lane of traffic closes in on the player.
#include <gtest/gtest.h>

#include <set>

#include "RaceFixture.h"
#include "race/OpponentController.h"
#include "race/PhysicsStep.h"
#include "race/RoadsController.h"

namespace {

TEST(PhysicsStep, EveryStartLaneClosesInBriskly) {
    constexpr float kMinClosingPerSecond = 5.0f;
    const float drift =
        distancePerStep(OpponentController::kMinVelocity + 0.2f, kPhysicsStepSeconds);
    for (const auto& layout : OpponentController::kStartLaneSpeeds)
        for (const float laneSpeed : layout) {
            const float closing = (drift - laneSpeed) / kPhysicsStepSeconds;
            EXPECT_GE(closing, kMinClosingPerSecond) << "lane speed " << laneSpeed;
        }
}

// Every start layout is met over a few seeds; in each, every car of every lane comes toward the
// player briskly.
TEST(PhysicsStep, EveryLaneOfTheTrafficClosesInBriskly) {
    constexpr float kMinClosingPerSecond = 5.0f;
    constexpr double kWatchSeconds = 1.0;
    std::set<float> layoutsSeen;  // by their lane 0 start z, which differs in all four
    for (std::uint64_t seed = 1; seed <= 24 && layoutsSeen.size() < 4; ++seed) {
        test::RaceFixture f({.poolSize = 8});
        f.e().random().reseed(seed);
        f.startGameplay();
        auto& t = *f.e().find("GameManager")->getComponent<OpponentController>();
        layoutsSeen.insert(t.lastOpponentZPositionArray[0]);
        f.startRace();
        f.run(1);
        std::vector<float> before;
        for (const auto& v : t.opponents) before.push_back(v->body->transform().position().z);
        const double t0 = f.e().time().time;
        f.runSeconds(kWatchSeconds);
        const double elapsed = f.e().time().time - t0;
        for (std::size_t i = 0; i < t.opponents.size(); ++i) {
            const float closing =
                (before[i] - t.opponents[i]->body->transform().position().z) / float(elapsed);
            EXPECT_GE(closing, kMinClosingPerSecond)
                << "seed " << seed << " lane " << t.opponents[i]->track;
        }
    }
    EXPECT_EQ(layoutsSeen.size(), 4u);
}

TEST(PhysicsStep, TheRoadsPacePerSecondDoesNotDependOnTheStep) {
    const float speed = RoadsController::kMinVelocity + RoadsController::kRoadSpeed;
    for (const float step : {0.02f, kPhysicsStepSeconds, 0.04f})
        EXPECT_NEAR(distancePerStep(speed, step) / step, 38.2530f, 1e-3f);
}

}  // namespace
