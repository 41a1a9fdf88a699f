// The gameplay camera: yaw after the car, lean-in while the pad is held, shake requests and
// the praise blast.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "FrameClock.h"
#include "effects/CameraShake.h"
#include "engine/Engine.h"
#include "race/PhysicsStep.h"
#include "race/PlayerController.h"
#include "race/Touchpad.h"
#include "race/Vehicle.h"

namespace {

using engine::Vec3;

// Runs the blast routine, as the praise and the purchase do.
class BlastCaller : public engine::Component {};

const Vec3 kRest{3.0f, 2.4f, 5.5f};  // x off 0 on purpose: the camera keeps x at 0

// The fixture builds a small scene by hand, runs one frame and then sets the time scale to 1.
// `kRest` has x = 3, so a camera that merely kept its place would fail the x checks.
class Camera : public testing::Test {
protected:
    Camera() {
        engine::Engine::Config config;
        config.physicsStep = kPhysicsStepSeconds;
        e_ = std::make_unique<engine::Engine>(config);
        e_->beginBuild(0);
        // The player's controller sleeps on an inactive object: the test places the car.
        engine::GameObject& holder = e_->createObject("PlayerController");
        auto& record = e_->createObject("Player", &holder).addComponent<Vehicle>();
        car_ = &e_->createObject("Car");
        record.body = car_;
        holder.addComponent<PlayerController>().player = &record;
        // Switched off before the first frame, so the controller gets no frame in which it could
        // move the car.
        holder.setActive(false);
        pad_ = &e_->createObject("Touchpad").addComponent<Touchpad>();
        rig_ = &e_->createObject("Main Camera");
        rig_->transform().setPosition(kRest);
        // The aim point differs from the rig in y and z but not in x: it drops 6 over 36, a pitch
        // of about 9.5 degrees.
        rig_->transform().lookAt(kRest + Vec3(0, -6, 36));
        blast_ = &e_->createObject("Blast", rig_);
        camera_ = &rig_->addComponent<CameraShake>();
        camera_->perfectBlast = blast_;
        e_->endBuild();
        frame();
        // Set after the start-up frame, so this value stands whatever that frame did to the time
        // scale.
        e_->time().timeScale = 1.0f;
    }
    void frame() { e_->runFrame(test::kFrameSeconds); }
    // Runs frames until `n` more physics steps have run.
    void steps(int n) {
        // Counts physics steps and not frames, since the two rates may differ. Game time has to be
        // running, or the loop would not end.
        const std::uint64_t until = e_->time().physicsStepCount + n;
        while (e_->time().physicsStepCount < until) frame();
    }
    Vec3 at() const { return rig_->transform().localPosition; }
    float yaw() const { return rig_->transform().localEulerAngles().y; }

    std::unique_ptr<engine::Engine> e_;
    engine::GameObject* car_ = nullptr;
    engine::GameObject* rig_ = nullptr;
    engine::GameObject* blast_ = nullptr;
    Touchpad* pad_ = nullptr;
    CameraShake* camera_ = nullptr;
};

TEST_F(Camera, LeansInWhileThePadIsPressedAndBackWhenReleased) {
    const float dt = kPhysicsStepSeconds;
    // One step first, so that x has gone from 3 to 0 and `p` starts from a place the camera itself
    // has set.
    steps(1);
    EXPECT_EQ(at().x, 0.0f);
    Vec3 p = at();
    pad_->isPressed = true;
    for (int i = 0; i < 20; ++i) {
        steps(1);
        // Each step closes the share 3 * dt of the way that is left. With a step of 0.02 s that
        // would be 6 %: y goes from 2.4 to 2.322 and z from 5.5 to 6.04. The way back below uses 2
        // in place of 3, so it is slower.
        p.y += (1.1f - p.y) * 3 * dt;
        p.z += (14.5f - p.z) * 3 * dt;
        ASSERT_NEAR(at().y, p.y, 1e-4f) << i;
        ASSERT_NEAR(at().z, p.z, 1e-4f) << i;
        // Compared exactly, because x is held at 0 and not eased towards it.
        ASSERT_EQ(at().x, 0.0f);
    }
    pad_->isPressed = false;
    for (int i = 0; i < 20; ++i) {
        steps(1);
        p.y += (kRest.y - p.y) * 2 * dt;
        p.z += (kRest.z - p.z) * 2 * dt;
        ASSERT_NEAR(at().y, p.y, 1e-4f) << i;
        ASSERT_NEAR(at().z, p.z, 1e-4f) << i;
    }
}

TEST_F(Camera, SlowedGameTimeSlowsTheLeanIn) {
    auto travelInOneRealSecond = [this](float timeScale) {
        // Both runs start from the same place; otherwise the second would have less of the way
        // left and would look slow for the wrong reason.
        rig_->transform().localPosition = {0, kRest.y, kRest.z};
        e_->time().timeScale = timeScale;
        pad_->isPressed = true;
        test::runFor(*e_, 1.0);
        return at().z - kRest.z;
    };
    const float full = travelInOneRealSecond(1.0f);
    const float slowed = travelInOneRealSecond(0.4f);
    EXPECT_GT(full, 0.0f);
    // The easing is not linear, so the travel does not shrink to 0.4. Of the 9 units in z, one
    // second at rate 3 covers about 95 %, while 0.4 s of game time covers about 70 %. The ratio is
    // near 0.74, just under the limit of 0.8.
    EXPECT_LT(slowed, full * 0.8f) << "0.4 of the physics steps close less of the way";
}

TEST_F(Camera, TurnsAfterTheCarsSidewaysPlace) {
    // Read before the loop, as turning the rig changes the components of its quaternion.
    const float startX = rig_->transform().rotation().x;  // the raw component, taken as degrees
    for (float x : {0.0f, 2.0f, -3.5f}) {
        car_->transform().setPosition({x, 0, 22});
        steps(1);
        // The angle may come back a full turn away: x = -3.5 gives -7.7 degrees, which can also
        // read as 352.3. The remainder folds such a difference to 0.
        EXPECT_NEAR(std::remainder(yaw() - (startX + 2.2f * x), 360.0f), 0.0f, 1e-3f) << x;
    }
}

TEST_F(Camera, ShakeRequestsSetAOneFrameShakeState) {
    struct Case {
        bool hit;
        float amount;
    };
    for (const Case c : {Case{false, 0.01f}, Case{true, 0.05f}}) {
        SCOPED_TRACE(c.hit ? "hit" : "boundary");
        if (c.hit)
            camera_->ShakeOnHittingOppCar();
        else
            camera_->ShakeCameraEffect();
        // The two requests differ in the amount alone; decay and intensity are the same 0.09.
        EXPECT_EQ(camera_->amount(), c.amount);
        EXPECT_EQ(camera_->shake_decay, 0.09f);
        EXPECT_EQ(camera_->shake_intensity, 0.09f);
        EXPECT_EQ(camera_->origin(), rig_->transform().position());
        frame();
        EXPECT_TRUE(camera_->isShaking());
        // The decay equals the intensity, so one frame brings 0.09 down to 0. The shake still
        // counts as on in that frame and is over in the next.
        EXPECT_EQ(camera_->shake_intensity, 0.0f);
        frame();
        EXPECT_FALSE(camera_->isShaking());
    }
    // Two in one frame: the later one's values stand.
    camera_->ShakeOnHittingOppCar();
    // The order matters: the weaker request comes last and its 0.01 replaces 0.05, so amounts are
    // neither added nor compared.
    camera_->ShakeCameraEffect();
    EXPECT_EQ(camera_->amount(), 0.01f);
}

TEST_F(Camera, AShakeJittersTheLensAndLeavesItAtRest) {
    engine::GameObject& lens = e_->createObject("Lens", rig_);
    camera_->lens = &lens;
    camera_->ShakeOnHittingOppCar();
    test::runFor(*e_, 0.1);
    EXPECT_NE(lens.transform().localPosition, Vec3(0.0f));
    camera_->ShakeCameraEffect();  // mid-jitter: the new one still rests where the lens belongs
    test::runFor(*e_, 0.5);
    // An exact comparison: had the second request taken the jittered pose as the rest pose, the
    // leftover offset would show here.
    EXPECT_EQ(lens.transform().localPosition, Vec3(0.0f));
    EXPECT_EQ(lens.transform().localRotation, engine::Quat(1, 0, 0, 0));
}

TEST_F(Camera, TheBlastShowsForASecondAndAnEarlierEndHidesIt) {
    EXPECT_FALSE(blast_->activeSelf());
    auto& caller = e_->createObject("Caller").addComponent<BlastCaller>();
    caller.startRoutine(camera_->PerfectDriftBlast());
    // No frame has run yet, so the routine must show the blast before its first wait.
    EXPECT_TRUE(blast_->activeSelf());
    test::runFor(*e_, 0.5);
    caller.startRoutine(camera_->PerfectDriftBlast());
    test::runFor(*e_, 0.55);
    // The first routine started at 0 s and ends at 1 s; the second started at 0.5 s and would end
    // at 1.5 s. At 1.05 s the blast is hidden already, and the last check, at 1.55 s, shows that
    // the second end does not bring it back.
    EXPECT_FALSE(blast_->activeSelf()) << "the first routine's end hides it";
    test::runFor(*e_, 0.5);
    EXPECT_FALSE(blast_->activeSelf());
}

}  // namespace
