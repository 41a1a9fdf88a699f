// The player's powers: charges spent through the race screen's controls, a power's ten seconds
// of game time on the shared timer, the big tyres of the bulldozer, and the bullet control's
// camera kick.
#include <gtest/gtest.h>

#include <string>

#include "RaceFixture.h"
#include "app/ControlOnScreen.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "race/CameraShakeBulletShoot.h"
#include "race/PlayerPowers.h"
#include "race/Strings.h"

namespace {

using test::RaceFixture;

constexpr double kPowerSeconds = 10.0;

// A race under way, its powers' controls on screen.
struct Race : RaceFixture {
    Race() {
        boot();
        startRace();
        runSeconds(1.5);
    }
    PlayerPowers& powers() { return *PlayerPowers::instance.get(); }
    bool running() {
        const PlayerPowers& p = powers();
        return p.launch_BoldozerEffect || p.launch_LazerEffect || p.launch_BulletFiringEffect;
    }
    // A finger's press and release on the named control, and the frame that hears it.
    void tap(const char* control) {
        const auto at = app::controlOnScreen(e(), control);
        ASSERT_TRUE(at) << control;
        auto& pointers = e().system<engine::UiSystem>();
        pointers.pointerDown(0, at->centre);
        pointers.pointerUp(0, at->centre);
        run(1);
    }
    // Game seconds from now until no power runs, one frame at a time; -1 past `limit`.
    double gameSecondsUntilIdle(double limit = 3 * kPowerSeconds) {
        const double start = e().time().time;
        while (running()) {
            if (e().time().time - start > limit) return -1;
            run(1);
        }
        return e().time().time - start;
    }
    double frame() { return e().time().deltaTime; }
    int tyresInScene() {
        int n = 0;
        for (const auto& o : e().objects())
            if (o->name == "BigTyres" && !o->isDestroyed()) ++n;
        return n;
    }
    std::string shown(const engine::Ref<engine::Text>& counter) { return counter->text; }
};

TEST(RacePowers, EveryCounterShowsTwelveAtTheStart) {
    Race race;
    PlayerPowers& p = race.powers();
    EXPECT_EQ(p.powerTime, 10);
    for (const auto* counter : {&p.boldozerCountText, &p.lazerCountText, &p.bulletCountText})
        EXPECT_EQ(race.shown(*counter), "12");
}

struct PowerCase {
    const char* control;
    engine::Ref<engine::Text> PlayerPowers::*counter;
    bool spends;      // a charge of its own
    bool makesTyres;  // the bulldozer's
    bool runs;        // for ten seconds
};

TEST(RacePowers, ATapSpendsItsChargeAndThePowerEndsAfterTenSecondsOfGameTime) {
    const PowerCase cases[] = {
        {"BoldozerButton", &PlayerPowers::boldozerCountText, true, true, true},
        {"LazerButton", &PlayerPowers::lazerCountText, true, false, true},
        {"BulletButton", &PlayerPowers::bulletCountText, false, false, false},
    };
    for (const PowerCase& c : cases) {
        SCOPED_TRACE(c.control);
        Race race;
        const std::size_t objectsBefore = race.e().liveObjectCount();
        race.tap(c.control);
        PlayerPowers& p = race.powers();
        EXPECT_EQ(race.shown(p.*c.counter), c.spends ? "11" : "12");
        EXPECT_EQ(p.bulletCount, 12);
        EXPECT_EQ(race.running(), c.runs);
        EXPECT_EQ(race.tyresInScene(), c.makesTyres ? 1 : 0);
        // From the frame of the tap; the routine took that frame's step at once.
        const double lasted = race.gameSecondsUntilIdle();
        if (c.runs) {
            EXPECT_NEAR(lasted, kPowerSeconds, 2 * race.frame());
        }
        race.run(1);
        EXPECT_EQ(race.tyresInScene(), 0);
        // Nothing else came or went: the laser and the bullet remove no object.
        EXPECT_EQ(race.e().liveObjectCount(), objectsBefore);
    }
}

TEST(RacePowers, WithNoChargeLeftATapChangesNothingAndStartsNoRoutine) {
    Race race;
    PlayerPowers& p = race.powers();
    p.boldozerCount = 0;
    p.lazerCount = 0;
    for (const char* control : {"BoldozerButton", "LazerButton"}) {
        race.tap(control);
        race.run(30);
        EXPECT_FALSE(race.running()) << control;
        // A routine left running would move the shared timer on.
        EXPECT_EQ(p.timer, 0.0f) << control;
    }
    EXPECT_EQ(p.boldozerCount, 0);
    EXPECT_EQ(race.shown(p.boldozerCountText), "12");
    EXPECT_EQ(race.tyresInScene(), 0);
}

TEST(RacePowers, ASecondBulldozerRestartsTheSharedTimerAndLeavesNoTyresBehind) {
    Race race;
    PlayerPowers& p = race.powers();
    race.tap("BoldozerButton");
    const engine::Ref<engine::GameObject> first = p.bigTyresTransform;
    race.runSeconds(4.0);
    race.tap("BoldozerButton");
    EXPECT_EQ(p.boldozerCount, 10);
    const engine::Ref<engine::GameObject> second = p.bigTyresTransform;
    ASSERT_TRUE(second);
    EXPECT_FALSE(first);  // the earlier tyres went when the new ones came
    EXPECT_EQ(race.tyresInScene(), 1);
    // Back at 0, the timer now takes both routines' steps: half the time to the end.
    const double lasted = race.gameSecondsUntilIdle();
    EXPECT_NEAR(lasted, kPowerSeconds / 2, 2 * race.frame());
    race.run(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(race.tyresInScene(), 0);
}

TEST(RacePowers, HalfGameTimeMakesAPowerLastTwentyRealSeconds) {
    Race race;
    race.e().time().timeScale = 0.5f;
    race.run(1);
    const double start = race.e().time().realtime;
    race.tap("LazerButton");
    race.gameSecondsUntilIdle();
    EXPECT_NEAR(race.e().time().realtime - start, 2 * kPowerSeconds, 3 * test::kFrame);
}

TEST(RacePowers, ANewLoadStartsWithAFullStockAndNoTyres) {
    Race race;
    race.tap("BoldozerButton");
    UiManager::instance->gameOverRestart(0);
    race.run(4);
    EXPECT_EQ(race.powers().boldozerCount, 12);
    EXPECT_FALSE(race.running());
    EXPECT_EQ(race.tyresInScene(), 0);
}

TEST(RacePowers, TheBulletControlKicksTheCameraMountAndItComesBackToRest) {
    Race race;
    engine::GameObject& mount = *race.e().find("CameraShakeMount");
    engine::GameObject& lens = *race.e().findWithTag(Strings::cameraTag);
    engine::GameObject& rig = mount.transform().parent()->gameObject();
    auto& animator = *mount.getComponent<engine::Animator>();
    ASSERT_EQ(mount.getComponent<CameraShakeBulletShoot>()->CamerShakeAnimator.get(), &animator);
    const engine::Vec3 rigAt = rig.transform().position();
    race.tap("BulletButton");
    race.run(3);
    EXPECT_TRUE(animator.isInState("Shake"));
    EXPECT_GT(glm::length(mount.transform().localPosition), 0.01f);
    // The follow and the lens are left to themselves.
    EXPECT_EQ(lens.transform().localPosition, engine::Vec3(0.0f));
    EXPECT_EQ(rig.transform().position(), rigAt);
    race.runSeconds(1.0);
    EXPECT_TRUE(animator.isInState("Rest"));
    EXPECT_EQ(mount.transform().localPosition, engine::Vec3(0.0f));
    EXPECT_EQ(mount.transform().localEulerAngles(), engine::Vec3(0.0f));
}

}  // namespace
