// What a touch of the player's car means, and the flight of a struck opponent into a wreck.
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "race/CarCollisionTriggers.h"
#include "race/ZelCollider.h"

namespace {

using test::RaceFixture;

// Looks the component up on each call and dereferences it unchecked, so the gameplay scene must be
// running.
OpponentController& traffic(RaceFixture& f) {
    return *f.e().find("GameManager")->getComponent<OpponentController>();
}
// The index is a slot in the opponent pool and must be below the pool size given to Race.
engine::GameObject& bodyOf(RaceFixture& f, std::size_t i) {
    return *traffic(f).opponents[i]->body.get();
}
CarCollisionTriggers& triggers(RaceFixture& f) {
    return *f.car().getComponent<CarCollisionTriggers>();
}

// A race under way with one opponent of class `type` set down at `at`.
struct Race {
    // With a single entry in trafficTypes every pooled car is of the same class. In these tests
    // class 1 may be hit for points and class 2 ends the run. The extra frame after the start lets
    // the race get going before a test moves a car.
    explicit Race(int type, int pool = 1) : f({.poolSize = pool, .trafficTypes = {type}}) {
        f.startGameplay();
        f.startRace();
        f.run(1);
    }
    engine::GameObject& place(std::size_t i, const engine::Vec3& at) {
        engine::GameObject& b = bodyOf(f, i);
        b.transform().setPosition(at);
        return b;
    }
    RaceFixture f;
};

engine::Vec3 playerAt(RaceFixture& f) {
    return f.car().transform().position();
}

// Goes through the physics step, unlike the tests that call onTriggerEnter themselves, so it also
// covers the detection of the overlap.
TEST(Collisions, DrivingIntoAHittableCarScoresItAndThrowsItAwayFromThePlayersSide) {
    for (const float side : {1.0f, -1.0f}) {
        Race r(1);
        const engine::Vec3 p = playerAt(r.f);
        engine::GameObject& car =
            r.place(0, {p.x + side * 1.5f, OpponentController::kRideHeight, p.z + 1.0f});
        r.f.run(4);  // the next physics step finds the overlap
        EXPECT_EQ(PlayerHitCounter::playerHitCountInstance->playerHitCounts, 1) << side;
        EXPECT_EQ(ScoreManager::instance->updateScoreBy, 1) << side;
        EXPECT_EQ(UiManager::instance->countHit, 1) << side;
        EXPECT_TRUE(traffic(r.f).opponents[0]->isHitted) << side;
        EXPECT_FALSE(car.getComponent<Links>()->hitOrNot->gameObject().activeSelf()) << side;
        const RollOn& roll = *car.getComponent<RollOn>();
        EXPECT_TRUE(roll.rollFlag) << side;
        EXPECT_FLOAT_EQ(roll.speedX, side * RollOn::kThrowSpeedX) << side;
        // Multiplying by side lets one check serve both directions: a car 1.6 to the left gives
        // -1.6 times -1, which is again more than the 1.5 it started from.
        EXPECT_GT((car.transform().position().x - p.x) * side, 1.5f) << side << ": moving away";
    }
}

// The first touch marks the car as struck, and that mark must keep the second from counting, so
// both totals stay at 1.
TEST(Collisions, AFlyingCarTouchedAgainScoresNothing) {
    Race r(1);
    engine::GameObject& car = r.place(0, playerAt(r.f) + engine::Vec3(1, 0.4f, 0));
    triggers(r.f).onTriggerEnter(car);
    triggers(r.f).onTriggerEnter(car);
    EXPECT_EQ(PlayerHitCounter::playerHitCountInstance->totalHitCounts, 1);
    EXPECT_EQ(ScoreManager::instance->totalScore, 1);
}

// The throw goes to the side on which the car stands. With a difference of zero there is no side
// to choose, so the car stays put, though it is still scored and marked.
TEST(Collisions, ACarMetAtExactlyThePlayersXIsScoredButNotThrown) {
    Race r(1);
    engine::GameObject& car = r.place(0, playerAt(r.f) + engine::Vec3(0, 0.4f, 0));
    triggers(r.f).onTriggerEnter(car);
    EXPECT_EQ(PlayerHitCounter::playerHitCountInstance->totalHitCounts, 1);
    EXPECT_FALSE(car.getComponent<RollOn>()->rollFlag);
    EXPECT_TRUE(traffic(r.f).opponents[0]->isHitted);
}

// The pool holds two cars so that the second touch comes from a different one. It is the crash
// flag of the player's car that must stop it, not a mark on the opponent.
TEST(Collisions, TheFirstForbiddenCarCrashesTheRunAndLaterOnesDoNothing) {
    Race r(2, 2);
    triggers(r.f).onTriggerEnter(bodyOf(r.f, 0));
    EXPECT_EQ(triggers(r.f).crashFlag, 1);
    EXPECT_TRUE(UiManager::instance->isPlayerCarCrashed);
    EXPECT_TRUE(PauseController::instance->pauseOpponentCar);
    UiManager::instance->isPlayerCarCrashed = false;  // would the second touch report again?
    triggers(r.f).onTriggerEnter(bodyOf(r.f, 1));
    EXPECT_FALSE(UiManager::instance->isPlayerCarCrashed);
    EXPECT_EQ(PlayerHitCounter::playerHitCountInstance->totalHitCounts, 0);
}

TEST(Collisions, TheFinishPointCompletesTheLevelAndOtherTagsDoNothing) {
    Race r(1);
    engine::GameObject& thing = r.f.e().createObject("Thing");
    triggers(r.f).onTriggerEnter(thing);
    EXPECT_FALSE(UiManager::instance->isPlayerReachedFinishLine);
    // The same object is touched again with nothing but its tag changed, so the tag alone decides.
    thing.tag = "FinishPoint";
    triggers(r.f).onTriggerEnter(thing);
    EXPECT_TRUE(UiManager::instance->isPlayerReachedFinishLine);
    EXPECT_TRUE(GameManager::instance->isPlayerReachedFinishLine);
}

TEST(Collisions, AThrownCarArcsOverLandsOnceBurstsAndIsSentBehindThePlayer) {
    Race r(1);
    PauseController::instance->PauseOpponentCar();  // only the flight moves it
    OpponentController::opponentCurrentSpeed = 0;
    const engine::Vec3 start{-1.27f, OpponentController::kRideHeight, 60.0f};
    engine::GameObject& car = r.place(0, start);
    RollOn& roll = *car.getComponent<RollOn>();
    roll.rollLeft();
    float peak = start.y;
    // A negative value means not landed yet. The loop ends at the landing, or after three game
    // seconds if none comes.
    double landedAt = -1;
    while (r.f.e().time().time < 3.0 && landedAt < 0) {
        r.f.run(1);
        peak = std::max(peak, car.transform().position().y);
        if (!roll.rollFlag) landedAt = r.f.e().time().time;
    }
    // The highest point is sampled once a frame, so it can fall slightly short of the true top;
    // the tolerance covers this.
    EXPECT_NEAR(peak, start.y + 2.5f, 0.05f);
    // The throw carries the car 10 to the left, from -1.27 to about -11.27.
    EXPECT_NEAR(car.transform().position().x, start.x - 10.0f, 0.5f);
    EXPECT_EQ(roll.bounceCount, 0);
    EXPECT_FLOAT_EQ(roll.speedX, -RollOn::kThrowSpeedX * RollOn::kLandingSpeedX);
    EXPECT_TRUE(roll.exp->activeSelf());
    EXPECT_TRUE(roll.crashBox->activeSelf());
    EXPECT_GT(roll.crashBox->transform().position().y, start.y + 2.0f);

    r.f.runSeconds(0.2);  // the deactivation follows 0.1 s later
    EXPECT_LT(car.transform().position().z, 0.0f);
    // The car is sent back by turning its z around, from 60 to -60. The exact match also shows
    // that it did not drift forward during the flight.
    EXPECT_FLOAT_EQ(car.transform().position().z, -start.z);
    EXPECT_EQ(roll.body->name, "deaddddd");
    EXPECT_NEAR(glm::length(roll.body->transform().localEulerAngles() - roll.actualAngles), 0.0f,
                1e-3f);

    // Game time runs at 0.8 of real time here, so the wait is divided by it: a burst of 2 game
    // seconds, for example, would need 2.5 real ones.
    r.f.runSeconds(RollOn::kBurstSeconds / 0.8);  // game seconds at the race's time scale
    EXPECT_FALSE(roll.exp->activeSelf());
    EXPECT_FALSE(roll.crashBox->activeSelf());
}

TEST(Collisions, ThrownCarsAreRecycledAsStruckCars) {
    Race r(1);
    engine::GameObject& car = r.place(0, playerAt(r.f) + engine::Vec3(1.5f, 0.4f, 1.0f));
    triggers(r.f).onTriggerEnter(car);
    // Set beforehand so that the recycling has something to clear; placing a struck car again must
    // not leave it as a miss.
    UiManager::opponentMiss = true;
    r.f.runSeconds(2.0);
    EXPECT_GT(car.transform().position().z, 0.0f) << "placed ahead again";
    EXPECT_FALSE(traffic(r.f).opponents[0]->isHitted);
    EXPECT_FALSE(UiManager::opponentMiss) << "a struck car clears the miss state";
}

TEST(ZelCollider, BoxesTouchingOnTheirFacesCountAsOverlapping) {
    struct Case {
        engine::Vec3 a, b;
        bool colliding;
    };
    // The overlap check takes half of each size: two boxes of size 2 touch when their centres are
    // 2 apart, and 2.01 leaves a gap.
    const engine::Vec3 size2(2.0f);
    for (const Case c : {Case{{0, 0, 0}, {2, 0, 0}, true}, Case{{0, 0, 0}, {2.01f, 0, 0}, false},
                         Case{{0, 0, 0}, {1, 1, 1}, true}, Case{{0, 0, 0}, {0, 0, -2.5f}, false}})
        EXPECT_EQ(ZelCollider(c.a, size2).isCollidingWith(ZelCollider(c.b, size2)), c.colliding);

    // Here the size is the reach to each side of the centre, not the full width: size 1 holds
    // points from -1 to 1 on each axis, edges included. This differs from the overlap check above,
    // which halves it.
    const ZelCollider box({0, 0, 0}, engine::Vec3(1.0f));
    EXPECT_TRUE(box.containsPoint({1, 0, 0}));
    EXPECT_TRUE(box.containsPoint({-1, 1, -1}));
    EXPECT_FALSE(box.containsPoint({1.01f, 0, 0}));
}

}  // namespace
