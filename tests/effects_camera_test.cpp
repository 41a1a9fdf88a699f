// The gameplay camera: yaw after the car, lean-in while the pad is held, shake requests and
// the praise blast.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "FrameClock.h"
#include "content/SceneList.h"
#include "effects/CameraShake.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "flow/UiManager.h"
#include "race/PauseController.h"
#include "race/PhysicsStep.h"
#include "race/PlayerController.h"
#include "race/Strings.h"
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

TEST_F(Camera, AShakeJittersItsHolderAndLeavesItAtRest) {
    engine::GameObject& jitter = e_->createObject("Jitter", rig_);
    camera_->jitter = &jitter;
    camera_->ShakeOnHittingOppCar();
    test::runFor(*e_, 0.1);
    EXPECT_NE(jitter.transform().localPosition, Vec3(0.0f));
    camera_->ShakeCameraEffect();  // mid-jitter: the new one still rests where the holder belongs
    test::runFor(*e_, 0.5);
    EXPECT_EQ(jitter.transform().localPosition, Vec3(0.0f));
    EXPECT_EQ(jitter.transform().localRotation, engine::Quat(1, 0, 0, 0));
}

// The crash pulls the camera back while wrecks still shake it: no shake may stop the pull.
TEST_F(Camera, AShakeStopsNothingButItsOwnJitter) {
    engine::GameObject& jitter = e_->createObject("Jitter", rig_);
    engine::GameObject& lens = e_->createObject("Lens", &jitter);
    camera_->jitter = &jitter;
    auto& tweens = e_->system<engine::Tweens>();
    const float pulledTo = lens.transform().position().z + 20.0f;
    tweens.moveAxisTo(lens, engine::Axis::Z, pulledTo, 1.0f);
    tweens.scaleTo(jitter, Vec3(1.0f), 5.0f);  // someone else's tween on it
    for (int i = 0; i < 3; ++i) {
        test::runFor(*e_, 0.2);
        camera_->ShakeOnHittingOppCar();
    }
    EXPECT_TRUE(tweens.isTweening(lens));
    test::runFor(*e_, 0.6);
    EXPECT_NEAR(lens.transform().position().z, pulledTo, 1e-3f) << "the pull ran to its end";
    EXPECT_TRUE(tweens.isTweening(jitter)) << "the other tween on the holder runs on";
}

TEST_F(Camera, TheBlastShowsForASecondAndAnEarlierEndHidesIt) {
    EXPECT_FALSE(blast_->activeSelf());
    auto& caller = e_->createObject("Caller").addComponent<BlastCaller>();
    caller.startRoutine(camera_->PerfectDriftBlast());
    EXPECT_TRUE(blast_->activeSelf());
    test::runFor(*e_, 0.5);
    caller.startRoutine(camera_->PerfectDriftBlast());
    test::runFor(*e_, 0.45);
    EXPECT_TRUE(blast_->activeSelf()) << "shown for all of the first second";
    test::runFor(*e_, 0.1);
    EXPECT_FALSE(blast_->activeSelf()) << "the first routine's end hides it";
    // Shown again meanwhile, it is hidden once more when the second routine's second is up.
    blast_->setActive(true);
    test::runFor(*e_, 0.4);
    EXPECT_TRUE(blast_->activeSelf());
    test::runFor(*e_, 0.1);
    EXPECT_FALSE(blast_->activeSelf()) << "the second routine's end hides it";
}

// The game's own gameplay scene: its camera rig, its car and its pose.
class GameCamera : public testing::Test {
protected:
    GameCamera() {
        content::registerScenes(e_.scenes());
        e_.scenes().load(0);
        e_.applySceneRequests();
        test::runFor(e_, 0.2);
        UiManager::instance->startButtonPressed();
        PauseController::instance->PauseOpponentCar();  // no traffic to crash into
        test::runFor(e_, 0.1);
    }
    CameraShake& camera() { return *CameraShake::instance.get(); }
    engine::Transform& rig() { return camera().transform(); }
    PlayerController& player() { return *PlayerController::instance.get(); }
    // Holds the pad (or not) until the rig has settled.
    void settle(bool pressed) {
        Touchpad::instance->isPressed = pressed;
        test::runFor(e_, 4.0);
    }

    engine::Engine e_{{.seed = 3, .dataDir = {}, .physicsStep = kPhysicsStepSeconds}};
};

TEST_F(GameCamera, LeansInToTheScenesPoseWhileThePadIsPressedAndBackWhenReleased) {
    const Vec3 rest = rig().localPosition;
    const Vec3 leanedIn{0.0f, camera().targetYvalue, camera().targetZvalue};
    EXPECT_LT(leanedIn.y, rest.y) << "lower";
    EXPECT_GT(leanedIn.z, rest.z) << "and closer to the car";
    const float dt = kPhysicsStepSeconds;
    Vec3 p = rest;
    auto expectSteps = [&](const Vec3& toward, float rate) {
        for (int i = 0; i < 20; ++i) {
            const std::uint64_t step = e_.time().physicsStepCount;
            while (e_.time().physicsStepCount == step) e_.runFrame(test::kFrameSeconds);
            p += (toward - p) * rate * dt;
            ASSERT_NEAR(rig().localPosition.y, p.y, 1e-4f) << i;
            ASSERT_NEAR(rig().localPosition.z, p.z, 1e-4f) << i;
            ASSERT_EQ(rig().localPosition.x, 0.0f);
        }
    };
    Touchpad::instance->isPressed = true;
    expectSteps(leanedIn, CameraShake::kLeanInRate);
    Touchpad::instance->isPressed = false;
    expectSteps(rest, CameraShake::kLeanOutRate);
}

// Leaned in or not, with the car at either side limit, every corner of the car's drawn box lies
// in the view of a portrait phone and of a landscape screen.
TEST_F(GameCamera, TheGamesPoseKeepsTheCarOnScreen) {
    const engine::Camera& lens =
        *e_.findWithTag(Strings::cameraTag)->getComponent<engine::Camera>();
    engine::GameObject& car = *player().body();
    for (const bool pressed : {false, true})
        for (const float side : {-1.0f, 0.0f, 1.0f}) {
            const engine::Vec3 p = car.transform().position();
            car.transform().setPosition({side * player().xLimit, p.y, p.z});
            player().xPos = 0;
            settle(pressed);
            std::vector<engine::MeshRenderer*> parts;
            car.getComponentsInChildren(parts);
            ASSERT_FALSE(parts.empty());
            for (const float aspect : {1080.0f / 1920.0f, 1920.0f / 1080.0f})
                for (const engine::MeshRenderer* part : parts) {
                    const engine::Bounds b = part->bounds();
                    for (int corner = 0; corner < 8; ++corner) {
                        const Vec3 at{corner & 1 ? b.max().x : b.min().x,
                                      corner & 2 ? b.max().y : b.min().y,
                                      corner & 4 ? b.max().z : b.min().z};
                        const Vec3 v = lens.worldToViewport(at, aspect);
                        SCOPED_TRACE(testing::Message()
                                     << (pressed ? "leaned in" : "at rest") << ", car at x "
                                     << car.transform().position().x << ", aspect " << aspect);
                        EXPECT_GT(v.z, lens.nearClip);
                        EXPECT_GE(v.x, 0.0f);
                        EXPECT_LE(v.x, 1.0f);
                        EXPECT_GE(v.y, 0.0f);
                        EXPECT_LE(v.y, 1.0f);
                    }
                }
            ASSERT_FLOAT_EQ(car.transform().position().x, side * player().xLimit);
        }
}

}  // namespace
