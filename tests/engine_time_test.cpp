// Game time, real time and the fixed physics steps.
#include <gtest/gtest.h>

#include "FrameClock.h"
#include "engine/Engine.h"

namespace {

constexpr float kStep = test::kPhysicsStep;
constexpr double kFrame = test::kFrameSeconds;
using test::runFor;

// At scale 0.5, ten real seconds make 5 game seconds, and 5 / 0.02 gives the 250 steps in the
// table.
TEST(Time, TimeScaleScalesGameTimeAndPhysicsStepsButNotRealTime) {
    struct Case {
        float timeScale;
        std::uint64_t physicsSteps;  // in 10 real seconds at a step of 0.02 game seconds
    };
    const Case cases[] = {{1.0f, 500}, {0.5f, 250}, {2.0f, 1000}, {0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        // A fresh engine for each case, so the clocks and the step counter start from zero.
        engine::Engine e({1, {}, kStep});
        e.time().timeScale = c.timeScale;
        runFor(e, 10.0);
        EXPECT_EQ(e.time().physicsStepCount, c.physicsSteps);
        EXPECT_NEAR(e.time().time, 10.0 * c.timeScale, 1e-4);
        EXPECT_NEAR(e.time().realtime, 10.0, 1e-9);
        EXPECT_NEAR(e.time().unscaledDeltaTime, kFrame, 1e-7);
        EXPECT_NEAR(e.time().deltaTime, kFrame * c.timeScale, 1e-7);
    }
}

// Ten game seconds hold 10 / 0.02 = 500 steps at each frame length. The longest frame, 0.1 s,
// needs 5 steps, which stays under the per-frame cap, so nothing is dropped.
TEST(Time, PhysicsStepsFollowGameTimeWhateverTheFrameRate) {
    for (double frame : {1.0 / 30, 1.0 / 60, 1.0 / 144, 0.1}) {
        SCOPED_TRACE(frame);
        engine::Engine e({1, {}, kStep});
        runFor(e, 10.0, frame);
        EXPECT_EQ(e.time().physicsStepCount, 500u);
        EXPECT_NEAR(e.time().fixedTime, 10.0, 1e-6);
        // The part of a step left over after a frame, as a fraction. Reaching 1 would mean that a
        // due step had not been run.
        EXPECT_GE(e.time().physicsInterpolation(), 0.0f);
        EXPECT_LT(e.time().physicsInterpolation(), 1.0f);
    }
}

TEST(Time, LongFrameIsClampedAndThePhysicsBacklogPastTheCapIsDropped) {
    engine::Engine e({1, {}, kStep});
    e.runFrame(3.0);  // a stall
    EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime, engine::Time::kDefaultMaxFrameTime);
    EXPECT_FLOAT_EQ(e.time().deltaTime, engine::Time::kDefaultMaxFrameTime);
    EXPECT_NEAR(e.time().time, engine::Time::kDefaultMaxFrameTime, 1e-9);
    EXPECT_NEAR(e.time().realtime, 3.0, 1e-9);
    // 0.25 s holds 12 steps of 0.02 s; the cap allows 8 and the rest is not owed later.
    EXPECT_EQ(e.time().physicsStepCount, std::uint64_t(engine::Time::kDefaultMaxPhysicsSteps));
    // A frame of no length adds no time, so a step run here could only come from a kept backlog.
    e.runFrame(0.0);
    EXPECT_EQ(e.time().physicsStepCount, std::uint64_t(engine::Time::kDefaultMaxPhysicsSteps));

    // The new cap applies from the next frame: 0.2 s holds 10 steps, 3 run and the other 7 are
    // dropped.
    e.time().maxPhysicsStepsPerFrame = 3;
    e.runFrame(0.2);
    EXPECT_EQ(e.time().physicsStepCount, std::uint64_t(engine::Time::kDefaultMaxPhysicsSteps) + 3);
    // One more second brings exactly its own 50 steps and none of the dropped ones.
    runFor(e, 1.0);
    EXPECT_EQ(e.time().physicsStepCount,
              std::uint64_t(engine::Time::kDefaultMaxPhysicsSteps) + 3 + 50);
}

// One second runs, five pass frozen and one more runs: 2 s of game time and 100 steps against 7 s
// of real time.
TEST(Time, ZeroTimeScaleFreezesGameTimeUntilItIsRaisedAgain) {
    engine::Engine e({1, {}, kStep});
    runFor(e, 1.0);
    e.time().timeScale = 0.0f;
    runFor(e, 5.0);
    EXPECT_NEAR(e.time().time, 1.0, 1e-5);
    EXPECT_EQ(e.time().physicsStepCount, 50u);
    EXPECT_EQ(e.time().deltaTime, 0.0f);
    e.time().timeScale = 1.0f;
    runFor(e, 1.0);
    EXPECT_NEAR(e.time().time, 2.0, 1e-5);
    EXPECT_EQ(e.time().physicsStepCount, 100u);
    EXPECT_NEAR(e.time().realtime, 7.0, 1e-9);
}

}  // namespace
