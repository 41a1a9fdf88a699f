// The road conveyor: its pace, the time scale, leapfrogging and the pause flag.
#include <gtest/gtest.h>

#include "RaceFixture.h"

namespace {

using test::RaceFixture;

// Drives the two road segments through the race fixture and compares their z before and after some
// frames or steps. The controller and both segments are reached through static members of
// RoadsController, so startGameplay has to come first in every test. The road moves towards
// smaller z by roadCurrentSpeed per physics step, and a segment that has passed out at the rear is
// put at the end of the other. Most tests let whole frames run; one calls MoveRoads itself to look
// at single steps.
float z(const engine::Ref<engine::GameObject>& segment) {
    return segment->transform().position().z;
}

// The two segments always join: one starts exactly where the other ends.
bool seamless() {
    // Either segment may be in front, so both orders are accepted: the second starts at z1 + l1,
    // or, once the first has jumped ahead, the first starts at z2 + l2.
    const float z1 = z(RoadsController::firstRoad), z2 = z(RoadsController::secondRoad);
    const float l1 = RoadsController::instance->firstRoadBounds.size().z;
    const float l2 = RoadsController::instance->secondRoadBounds.size().z;
    return std::abs(z2 - (z1 + l1)) < 1e-3f || std::abs(z1 - (z2 + l2)) < 1e-3f;
}

TEST(Road, SegmentsArePlacedEndToEndAndMeasuredOnce) {
    RaceFixture f;
    f.startGameplay(0);
    EXPECT_EQ(RoadsController::firstRoad->transform().position(), engine::Vec3(0, -5, 2));
    EXPECT_EQ(RoadsController::secondRoad->transform().position(),
              engine::Vec3(0, -5, 2 + test::kFirstRoadLength));
    EXPECT_FLOAT_EQ(RoadsController::instance->secondRoadBounds.size().z, test::kSecondRoadLength);
    EXPECT_EQ(RoadsController::firstRoad->tag, "Road");
    EXPECT_EQ(RoadsController::secondRoad->tag, "Road");
    EXPECT_FLOAT_EQ(RoadsController::instance->actualCurrSpeed, 1.1f);
}

TEST(Road, MovesAtAFixedPacePerSecondOfGameTime) {
    RaceFixture f;
    f.startGameplay(2);
    // The elapsed time is read from fixedTime instead of using the 3.0 asked for, because the time
    // scale makes game time differ from real time.
    const double t0 = f.e().time().fixedTime;
    const float z0 = z(RoadsController::firstRoad);
    f.runSeconds(3.0);
    const double gameSeconds = f.e().time().fixedTime - t0;
    const float pace = (z0 - z(RoadsController::firstRoad)) / static_cast<float>(gameSeconds);
    EXPECT_NEAR(pace, 0.635f * 100.0f / 1.66f, 1e-2f);  // 38.25 units per second of game time
    EXPECT_FLOAT_EQ(RoadsController::instance->actualCurrSpeed, 0.635f);
}

TEST(Road, HalvingTheTimeScaleHalvesThePaceInRealTime) {
    // Each call builds its own race, so both scales are measured from the same starting state.
    auto realPace = [](float timeScale) {
        RaceFixture f;
        f.startGameplay(2);
        f.e().time().timeScale = timeScale;
        const float z0 = z(RoadsController::firstRoad);
        f.runSeconds(3.0);
        return (z0 - z(RoadsController::firstRoad)) / 3.0f;
    };
    const float full = realPace(0.8f);
    // The road moves in whole steps, so the two runs need not cover exactly proportional
    // distances; hence the tolerance of 0.02.
    EXPECT_NEAR(realPace(0.4f) / full, 0.5f, 0.02f);
}

TEST(Road, LeapfroggingKeepsTheRoadSeamlessForTenMinutes) {
    RaceFixture f;
    f.startGameplay(1);
    f.e().time().timeScale = 1.0f;
    int leapfrogs = 0;
    float last = z(RoadsController::firstRoad);
    const int frames = 10 * 60 * 60;
    for (int i = 0; i < frames; ++i) {
        f.run(1);
        // Set again after each frame, so a change of scale made during one frame does not carry
        // into the next.
        f.e().time().timeScale = 1.0f;
        ASSERT_TRUE(seamless()) << "frame " << i;
        const float now = z(RoadsController::firstRoad);
        // z falls as the road moves, so a rise means that this segment jumped ahead. Jumps of the
        // second segment are not counted.
        if (now > last) ++leapfrogs;
        last = now;
        // The rear segment never leaves the view uncovered behind the car.
        ASSERT_LE(std::min(z(RoadsController::firstRoad), z(RoadsController::secondRoad)), 22.0f);
    }
    // Makes sure the loop really saw many jumps; a road that stood still would pass the checks
    // above.
    EXPECT_GT(leapfrogs, 50);
}

TEST(Road, APausedRoadStandsAndResumesAtTheSamePace) {
    RaceFixture f;
    f.startGameplay(2);
    PauseController::instance->PauseRoad();
    const float z0 = z(RoadsController::firstRoad);
    f.run(30);
    EXPECT_EQ(z(RoadsController::firstRoad), z0);
    PauseController::instance->UnPauseRoad();
    // Six frames need not hold six physics steps, so the distance is checked as steps counted
    // since the pause ended, times the speed per step.
    const std::uint64_t steps = f.e().time().physicsStepCount;
    f.run(6);
    const auto moved = static_cast<float>(f.e().time().physicsStepCount - steps);
    EXPECT_NEAR(z0 - z(RoadsController::firstRoad),
                moved * RoadsController::instance->roadCurrentSpeed, 1e-3f);
}

TEST(Road, ASegmentExactlyAtMinusItsLengthMovesOneStepLater) {
    RaceFixture f;
    f.startGameplay(0);
    RoadsController& roads = *RoadsController::instance;
    // Each step is now 0.5: the first call takes the first segment from -L + 0.5 to exactly -L and
    // the second from 0.5 to 0.
    roads.roadCurrentSpeed = 0.5f;
    RoadsController::firstRoad->transform().setPosition({0, -5, -test::kFirstRoadLength + 0.5f});
    RoadsController::secondRoad->transform().setPosition({0, -5, 0.5f});
    roads.MoveRoads();
    EXPECT_FLOAT_EQ(z(RoadsController::firstRoad), -test::kFirstRoadLength);
    // On this step the second segment goes from 0 to -0.5, and the first lands at its end, -0.5
    // plus the second's length.
    roads.MoveRoads();
    EXPECT_FLOAT_EQ(z(RoadsController::firstRoad), -0.5f + test::kSecondRoadLength)
        << "put at the end of the other segment, by the other's length";
}

TEST(Road, WithoutSegmentsTheStepOnlyRecomputesThePace) {
    RaceFixture f;
    f.startGameplay(1);
    // The static reference reads as false once its object is destroyed; the frames that follow
    // must cope with that.
    f.e().destroy(*RoadsController::firstRoad);
    f.run(3);
    EXPECT_FALSE(RoadsController::firstRoad);
    EXPECT_GT(RoadsController::instance->roadCurrentSpeed, 0.0f);
}

}  // namespace
