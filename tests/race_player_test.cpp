// The player's car: its build, the start-screen sweep, the side limits, the turn, the hints,
// the drive-off, the steering indicator and the sky.
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Rendering.h"
#include "engine/tween/Tweens.h"
#include "race/CarCollisionTriggers.h"
#include "race/StoredVehicle.h"

namespace {

using test::RaceFixture;

// Checks how the player's car is built, moved, limited and turned, and what follows it on screen.
// Some tests step whole frames, while others set xPos or the car's position and call a single
// PlayerController method, so that one step can be measured alone. MovePlayerCar shifts the car by
// xPos, and CheckPlayerPositionAndRotation then corrects its position and sets its yaw. The
// sideways limit is 4.25 on the start screen and 4 during a race, both compared with the world x
// read here.
float carX(RaceFixture& f) {
    return f.car().transform().position().x;
}

TEST(PlayerCar, IsBuiltFromTheStoredNumberAtItsPlace) {
    RaceFixture f;
    f.prefs().setInt(kPlayerCarNumberKey, 2);
    f.startGameplay(0);
    engine::GameObject& car = f.car();
    // The stored number counts from 0 but names and types count from 1, so a stored 2 gives Car3
    // and type 3.
    EXPECT_EQ(car.name, "Car3");
    EXPECT_EQ(PlayerController::playerCarTypeNumber, 3);
    EXPECT_EQ(car.transform().position(), engine::Vec3(-4, -4.9f, 22));
    EXPECT_EQ(car.tag, "Player");
    EXPECT_EQ(car.transform().parent(), &f.player().player->transform());
    ASSERT_NE(car.getComponent<CarCollisionTriggers>(), nullptr);
    const auto* volume = car.getComponent<engine::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger);
    EXPECT_NEAR(volume->bounds().size().x, 2.0f, 1e-4f);  // 0.05 local units on a root scaled 40
    EXPECT_NEAR(volume->bounds().size().y, 1.2f, 1e-4f);  // the height's sign does not count
    const auto* body = car.getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity);
    engine::GameObject* holder = EmojiManager::emojiManagerInstance->emojidDisplayerTransform.get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform().parent(), &car.transform());
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_FLOAT_EQ(holder->transform().localPosition.y, 0.05f) << "at the spawn point";
}

TEST(PlayerCar, AStoredNumberOutsideTheRosterCountsAsVehicleZeroAndIsLeftStored) {
    // The valid indices are 0 to 2: one value lies just below, one just above and one far beyond.
    for (const int stored : {-1, 3, 99}) {
        SCOPED_TRACE(stored);
        RaceFixture f;  // a roster of three
        f.prefs().setInt(kPlayerCarNumberKey, stored);
        engine::LogCapture log;
        f.startGameplay(0);
        EXPECT_EQ(f.car().name, "Car1");
        // Unlike the level, a bad car number is not corrected in the preferences.
        EXPECT_EQ(f.prefs().getInt(kPlayerCarNumberKey), stored);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("using vehicle 0"), std::string::npos);
    }
}

TEST(PlayerCar, TheSweepCrossesTheRoadBetweenTheLimitsAndTurnsBack) {
    RaceFixture f;
    f.startGameplay(1);
    float lowest = 0, highest = -10;
    int reversals = 0;
    int direction = 1;
    float last = carX(f);
    for (int i = 0; i < 60 * 20; ++i) {
        f.run(1);
        const float x = carX(f);
        ASSERT_LE(std::abs(x), 4.25f + 1e-5f);
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        // An unchanged x keeps the previous direction, so a frame without movement does not count
        // as a reversal.
        const int now = x > last ? 1 : x < last ? -1 : direction;
        if (now != direction) ++reversals;
        direction = now;
        last = x;
    }
    // The extremes equal the limit exactly because the car is set back onto it before the frame
    // ends.
    EXPECT_FLOAT_EQ(highest, 4.25f);
    EXPECT_FLOAT_EQ(lowest, -4.25f);
    EXPECT_GE(reversals, 3);
}

TEST(PlayerCar, TheStepOvershootsTheLimitByTheMarginAndTheFrameSetsItBack) {
    RaceFixture f;
    f.startGameplay(1);
    PlayerController& p = f.player();
    p.startHelp = false;
    f.car().transform().setPosition({4.24f, -4.9f, 22});
    p.xPos = 0.05f;
    p.MovePlayerCar();
    // 4.24 + 0.05 would be 4.29, but the step is cut at 4.26, which is the limit 4.25 plus a
    // margin of 0.01.
    EXPECT_FLOAT_EQ(carX(f), 4.26f);
    p.CheckPlayerPositionAndRotation();
    EXPECT_FLOAT_EQ(carX(f), 4.25f);
    // The leftover movement is cleared too; otherwise the next step would push the car out again.
    EXPECT_EQ(p.xPos, 0.0f);
}

TEST(PlayerCar, TheBoundaryTimerRestsOnlyInsideTheMargins) {
    struct Case {
        float x;
        bool rests;
    };
    // The two sides differ: 4.2 already counts as inside on the right, while -4.16 is still too
    // close to the edge on the left.
    for (const Case c : {Case{4.245f, false}, Case{-4.16f, false}, Case{4.2f, true},
                         Case{-4.1f, true}, Case{0, true}}) {
        SCOPED_TRACE(c.x);
        RaceFixture f;
        f.startGameplay(1);
        PlayerController& p = f.player();
        // Any value other than the resting 100 would do; it shows whether the call reset the timer
        // or left it alone.
        p.crashTimerAfterHittingBoundaries = 3;
        f.car().transform().setPosition({c.x, -4.9f, 22});
        p.CheckPlayerPositionAndRotation();
        EXPECT_EQ(p.crashTimerAfterHittingBoundaries, c.rests ? 100.0f : 3.0f);
    }
}

TEST(PlayerCar, TheYawFollowsTheSidewaysMovement) {
    // The yaw term is xPos times 0.5, or times 0.6 with startHelp on: -0.2 gives -0.1 or -0.12.
    for (const auto& [startHelp, y] : {std::pair{false, -0.1f}, {true, -0.12f}}) {
        RaceFixture f;
        f.startGameplay(1);
        PlayerController& p = f.player();
        p.startHelp = startHelp;
        f.car().transform().setPosition({0, -4.9f, 22});
        // The identity rotation, with w first, so the expected yaw starts from zero.
        f.car().transform().setRotation(engine::Quat(1, 0, 0, 0));
        p.xPos = -0.2f;
        p.CheckPlayerPositionAndRotation();
        const engine::Quat q = f.car().transform().rotation();
        // The quaternion is normalised, so -0.1 becomes -0.1 / sqrt(1.01), about -0.0995.
        EXPECT_NEAR(q.y, y / std::sqrt(1 + y * y), 1e-5f);
    }
}

TEST(PlayerCar, TheRaceLimitPullsTheCarInsideFour) {
    RaceFixture f;
    f.startGameplay(1);
    f.startRace();
    // 4.2 is allowed on the start screen but lies outside the race's limit of 4.
    f.car().transform().setPosition({4.2f, -4.9f, 22});
    f.player().xPos = 0;
    f.run(1);
    EXPECT_FLOAT_EQ(carX(f), 4.0f);
    EXPECT_EQ(f.player().xPos, 0.0f);
    EXPECT_FLOAT_EQ(f.player().xLimit, 4.0f);
}

TEST(PlayerCar, HintsStartOnlyOnTheFirstThreeLevels) {
    struct Case {
        int level;
        int flag;
        int after;
    };
    // Levels 0 to 2 take flag 0 to -2 and flag 1 to -1, and leave -1 alone. From level 3 on, the
    // flag keeps its value.
    for (const Case c :
         {Case{0, 0, -2}, Case{2, 1, -1}, Case{1, -1, -1}, Case{3, 0, 0}, Case{7, 1, 1}}) {
        SCOPED_TRACE(c.level);
        RaceFixture f;
        f.prefs().setInt("levelNumber", c.level);
        f.startGameplay(1);
        f.startRace();
        f.car().transform().setPosition({0, -4.9f, 22});
        f.player().helpDirectionFlag = c.flag;
        f.run(3);
        EXPECT_EQ(f.player().helpDirectionFlag, c.after);
    }
}

TEST(PlayerCar, AtTheFinishTheCarDrivesOffOnceAtATime) {
    RaceFixture f;
    f.startGameplay(1);
    f.startRace();
    f.run(1);
    // Setting the flag directly stands in for crossing the line.
    GameManager::instance->isPlayerReachedFinishLine = true;
    f.run(2);
    auto& tweens = f.e().system<engine::Tweens>();
    EXPECT_TRUE(tweens.isTweening(f.car()));
    EXPECT_NEAR(f.car().transform().rotation().y, 0.0f, 1e-6f) << "the yaw is straightened";
    const double start = f.e().time().time;
    while (tweens.isTweening(f.car()) && f.e().time().time - start < 10) f.run(1);
    // Timing starts up to two frames into the drive-off, hence the tolerance of 0.1 s.
    EXPECT_NEAR(f.e().time().time - start, 6.0, 0.1);
    // The car starts at z 22 and drives 60 units: 22 + 60 = 82.
    EXPECT_NEAR(f.car().transform().position().z, 82.0f, 1e-3f);
    f.run(2);
    // The finish flag is still set, so the next drive-off begins as soon as no tween runs on the
    // car.
    EXPECT_TRUE(tweens.isTweening(f.car())) << "a new drive-off after the first ended";
}

// The road stops at the line, so the car takes the motion over: it rolls through the gate no
// faster than the road came at it and slows steadily, in sight down the road, instead of
// leaping a car length a frame at the start.
TEST(PlayerCar, AtTheFinishTheCarRollsThroughTheGateAndSlowsDownTheRoad) {
    RaceFixture f;
    f.startGameplay(1);
    f.startRace();
    f.run(1);
    GameManager::instance->isPlayerReachedFinishLine = true;
    const float roadPace =  // units per game second
        distancePerStep(RoadsController::kMinVelocity + RoadsController::kRoadSpeed,
                        kPhysicsStepSeconds) /
        kPhysicsStepSeconds;
    const float startZ = f.car().transform().position().z;
    const double startTime = f.e().time().time;
    float z = startZ, lastSpeed = roadPace;
    while (f.e().time().time - startTime < 2.0) {
        const double before = f.e().time().time;
        f.run(1);
        const float dt = static_cast<float>(f.e().time().time - before);
        const float now = f.car().transform().position().z;
        const float step = now - z;
        EXPECT_GE(step, 0.0f);
        EXPECT_LE(step, roadPace * dt + 1e-4f) << "no faster than the road came";
        EXPECT_LE(step / dt, lastSpeed + 1e-2f) << "slowing steadily";
        if (dt > 0.0f) lastSpeed = step / dt;
        z = now;
        if (f.e().time().time - startTime <= 0.32) {
            EXPECT_LT(z - startZ, 10.0f) << "still by the gate";
        }
    }
    EXPECT_GT(z - startZ, 20.0f) << "well through the gate and on down the road";
}

TEST(PlayerCar, ACrashedCarFreezes) {
    RaceFixture f;
    f.startGameplay(1);
    UiManager::instance->isPlayerCarCrashed = true;
    // Taken after the flag is set, so any sweep movement in the following frames would break the
    // exact comparison.
    const float x = carX(f);
    f.run(20);
    EXPECT_EQ(carX(f), x);
}

TEST(SteeringIndicator, FollowsTheCarTwoUnitsPerUnitTheOtherWay) {
    RaceFixture f;
    f.startGameplay(1);
    f.startRace();
    f.car().transform().setPosition({1.5f, -4.9f, 22});
    const float before = f.indicator->transform().localPosition.y;
    f.run(1);
    // Each frame closes dt × 60 of the gap: 0.8 of it at the pad's time scale.
    EXPECT_NEAR(f.indicator->transform().localPosition.y, before + (-3.0f - before) * 0.8f, 1e-4f);
    f.run(10);
    // The target is -2 × 1.5 = -3. After eleven frames only 0.2^11 of the gap is left, far below
    // the tolerance.
    EXPECT_NEAR(f.indicator->transform().localPosition.y, -3.0f, 1e-4f);
    PauseController::instance->PauseRoad();
    // This position would draw the indicator to 2, so staying at -3 shows that the pause holds it.
    f.car().transform().setPosition({-1.0f, -4.9f, 22});
    f.run(2);
    EXPECT_NEAR(f.indicator->transform().localPosition.y, -3.0f, 1e-4f)
        << "stands while the road is paused";
}

TEST(Sky, TurnsAtItsRateInGameTime) {
    RaceFixture f;
    f.startGameplay(1);
    const auto sky = f.e().system<engine::Rendering>().settings.skybox;  // the scene's own
    ASSERT_TRUE(sky);
    f.player().skyRotationSpd = 2.0f;
    f.runSeconds(2.0);
    // The angle is the whole game time multiplied by the rate, not a sum built up since the rate
    // was set: at 3 s it would be 6.
    EXPECT_NEAR(sky->getFloat(engine::Material::kRotation), f.e().time().time * 2.0, 1e-3);
}

}  // namespace
