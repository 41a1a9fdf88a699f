// The small self-animating behaviours: wheels, lean, lights, spinners and self-clearing effects.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "FrameClock.h"
#include "content/scenes/Templates.h"
#include "effects/AnimationHandling.h"
#include "effects/AutoDestroyEffect.h"
#include "effects/DestroyParticle.h"
#include "effects/FlashingLight.h"
#include "effects/FlashingLight1.h"
#include "effects/LightIntensityFade.h"
#include "effects/LookAtCamera.h"
#include "effects/RotateTyres.h"
#include "effects/RotateWithSpeed.h"
#include "effects/SteeringEffect.h"
#include "effects/TurnTyres.h"
#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "race/OpponentController.h"
#include "race/PauseController.h"
#include "race/PlayerController.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// An angle in [-180, 180).
float signedAngle(float degrees) {
    // The remainder is taken from the nearest multiple of 360, so 345 comes back as -15 and 4
    // stays 4. Tests can then compare an angle read from a transform with a signed one, whichever
    // turn it is expressed in.
    return std::remainder(degrees, 360.0f);
}

// One engine per test, with the two race components the behaviours read: a player whose xPos
// stands for the sideways step, and a pause switch. Tests write their inputs into these, step
// frames, and read the result off transforms, lights and animation states.
class Behaviours : public testing::Test {
protected:
    // The holder is made inactive before endBuild, so the player's controller is not brought to
    // life with the rest of the scene and leaves xPos to the tests.
    Behaviours() {
        engine::Engine::Config config;
        config.physicsStep = test::kPhysicsStep;
        e_ = std::make_unique<engine::Engine>(config);
        e_->beginBuild(0);
        // The player's controller sleeps on an inactive object: the tests set its step.
        GameObject& holder = e_->createObject("PlayerController");
        player_ = &holder.addComponent<PlayerController>();
        holder.setActive(false);
        pause_ = &e_->createObject("PauseController").addComponent<PauseController>();
        e_->endBuild();
        // Written after the build has ended, so the tests start unpaused whatever value the build
        // left here.
        pause_->pauseGame = false;
        // The speed is static and outlives the engine. It is cleared here and again in the
        // destructor, so a speed set by one test does not reach another in the same process.
        OpponentController::opponentCurrentSpeed = 0;
    }
    ~Behaviours() override { OpponentController::opponentCurrentSpeed = 0; }
    void frame(double seconds = test::kFrameSeconds) { e_->runFrame(seconds); }
    void frames(int n, double seconds = test::kFrameSeconds) {
        for (int i = 0; i < n; ++i) frame(seconds);
    }
    // A white light. Its intensity is the base that the fade tests measure from.
    engine::Light& pointLight(GameObject& o, float intensity = 1.0f) {
        return o.addComponent<engine::Light>(engine::LightType::Point, engine::Vec4(1), intensity);
    }

    std::unique_ptr<engine::Engine> e_;
    // Borrowed pointers: the engine's objects own both components, so they are valid for as long
    // as e_ is.
    PlayerController* player_ = nullptr;
    PauseController* pause_ = nullptr;
};

// The two components are kept from case to case, so each case starts from the angle the last one
// settled at. Going from 1 to -1, for instance, swings the tyres from 40 through zero to -40.
TEST_F(Behaviours, SteeredAnglesStayWithinTheirLimitsWhateverTheStep) {
    GameObject& wheel = e_->createObject("FrontWheel");
    wheel.transform().setLocalEulerAngles({15, 0, 0});  // a spun wheel keeps its spin
    auto& tyres = wheel.addComponent<TurnTyres>();
    GameObject& picture = e_->createObject("Steering");
    auto& rect = engine::RectTransform::require(picture);
    auto& steering = picture.addComponent<SteeringEffect>();
    struct Case {
        // Below the limits the tyres settle at 40 degrees per unit of xPos and the picture at -60:
        // 0.25 gives 10 and -15. At 1 the picture would reach -60 and is held at -30, and the huge
        // steps end at the same limits.
        float xPos, tyres, steering;  // the angles they settle at
    };
    for (const Case c : {Case{0.25f, 10, -15}, Case{-0.25f, -10, 15}, Case{1, 40, -30},
                         Case{-1, -40, 30}, Case{50, 40, -30}, Case{-1e6f, -40, 30}}) {
        SCOPED_TRACE(c.xPos);
        player_->xPos = c.xPos;
        for (int i = 0; i < 120; ++i) {
            frame();
            // Checked after every frame and not just at the end, because easing with too large a
            // fraction could overshoot the limit and still settle at the right angle.
            ASSERT_LE(std::abs(tyres.zValue), TurnTyres::kMaxAngle);
            ASSERT_LE(std::abs(steering.zValue), SteeringEffect::kMaxAngle);
        }
        EXPECT_NEAR(tyres.zValue, c.tyres, 1e-3f);
        EXPECT_NEAR(steering.zValue, c.steering, 1e-3f);
        const Vec3 w = wheel.transform().localEulerAngles();
        EXPECT_NEAR(signedAngle(w.y), c.tyres, 1e-2f);
        // Steering may write the y angle alone; the 15 degrees of spin set at the top must come
        // through every case.
        EXPECT_NEAR(signedAngle(w.x), 15, 1e-2f);
        EXPECT_NEAR(signedAngle(rect.transform().localEulerAngles().z), c.steering, 1e-2f);
    }
}

// The first frame runs with no sideways step, so both components have started and ease from 0 when
// the step arrives.
TEST_F(Behaviours, SteeringEasesTowardTheStepAtItsOwnRate) {
    auto& tyres = e_->createObject("FrontWheel").addComponent<TurnTyres>();
    GameObject& picture = e_->createObject("Steering");
    engine::RectTransform::require(picture);
    auto& steering = picture.addComponent<SteeringEffect>();
    frame();
    player_->xPos = 0.5f;
    frame(0.01);  // fractions 0.6 and 0.2 of the way
    // A step of 0.5 asks for 20 degrees of tyre and -30 of picture. After the single 0.01 s frame
    // the tyres are at 12 and the picture at -6.
    EXPECT_NEAR(tyres.zValue, 0.6f * 20, 1e-4f);
    EXPECT_NEAR(steering.zValue, 0.2f * -30, 1e-4f);
}

// One fading light, made outside a build so it is enabled at once and starts next frame.
// Frames of 1/8 s against a fade of 0.5 s keep the elapsed time exact.
TEST_F(Behaviours, FadeStartsAfterItsDelayNeverLandsOnTheEndAndRemovesItself) {
    // An eighth of a second is a quarter of the fade, and has an exact binary form, so the sums of
    // frame times carry no rounding that could move a step to the next frame.
    constexpr double kFrame = 0.125;
    struct Case {
        float delay;
        // With no delay, frame 1 starts the fade at full intensity, frames 2 to 4 write 3.25, 2.5
        // and 1.75, and frame 5 reaches 0.5 s and removes the object. A delay of 0.25 s adds two
        // frames. One of 0.2 s adds two as well, since its end is noticed at the next frame.
        int firstFadingFrame;  // the first frame that writes below the base intensity
        int removalFrame;
    };
    for (const Case c : {Case{0, 2, 5}, Case{0.25f, 4, 7}, Case{0.2f, 4, 7}}) {
        SCOPED_TRACE(c.delay);
        GameObject& flash = e_->createObject("Flash");
        engine::Light& light = pointLight(flash, 4.0f);
        auto& fade = flash.addComponent<LightIntensityFade>();
        fade.duration = 0.5f;
        fade.delay = c.delay;
        fade.finalIntensity = 1.0f;
        fade.autodestruct = true;
        // Adding the component has already enabled it with its default values. Switching it off
        // and on makes it take up this case's delay.
        fade.setEnabled(false);  // the scene's values are in place before it is shown
        fade.setEnabled(true);
        // Seen before any frame has run: a delayed fade keeps its light dark from the moment it is
        // enabled, and one without a delay leaves it lit.
        EXPECT_EQ(light.enabled(), c.delay <= 0);
        // The handle goes empty when the fade removes its object, which is how the loop learns of
        // it.
        const engine::Ref<GameObject> handle = &flash;
        std::vector<float> written;
        int frameNo = 0;
        // The cap of 20 frames ends the loop if the object is not removed; the check of the
        // removal frame then fails instead of the test hanging.
        while (handle.get() && frameNo < 20) {
            ++frameNo;
            frame(kFrame);
            // The light went with its object, so the reference must not be read after the removal.
            if (!handle.get()) break;
            if (light.intensity < 4.0f) written.push_back(light.intensity);
            // The frame before the first fading one has an elapsed fade of zero: the light is on,
            // at its base intensity.
            if (frameNo == c.firstFadingFrame - 1) {
                EXPECT_EQ(light.intensity, 4.0f);
            }
            if (frameNo >= c.firstFadingFrame - 1) {
                EXPECT_TRUE(light.enabled()) << frameNo;
            }
        }
        EXPECT_EQ(frameNo, c.removalFrame);
        ASSERT_EQ(written.size(), 3u);
        // The fade spans 4 - 1 = 3, and one frame is a quarter of its length: 4 - 0.75 = 3.25.
        EXPECT_FLOAT_EQ(written.front(), 4.0f - 3.0f * 0.25f);
        // The last write is the fade at 0.375 of 0.5 s: short of the final intensity.
        EXPECT_FLOAT_EQ(written.back(), 4.0f - 3.0f * 0.75f);
    }
}

// Ten frames make 1.25 s, well past the 0.5 s fade. The light stays at its last dimmed value and
// the object remains.
TEST_F(Behaviours, FadeWithoutAutodestructStaysAndReplaysWhenShownAgain) {
    GameObject& flash = e_->createObject("Flash");
    engine::Light& light = pointLight(flash, 2.0f);
    auto& fade = flash.addComponent<LightIntensityFade>();
    fade.duration = 0.5f;
    frames(10, 0.125);
    ASSERT_NE(e_->find("Flash"), nullptr);
    EXPECT_GT(light.intensity, 0.0f);
    EXPECT_LT(light.intensity, 2.0f);
    flash.setActive(false);
    flash.setActive(true);
    // The clock is reset by the showing itself, before a frame runs.
    EXPECT_EQ(fade.p_lifetime, 0.0f);
    frame(0.125);
    // Had the fade taken its base anew when shown again, it would start from the dimmed value left
    // by the first pass and grow darker with every replay.
    EXPECT_EQ(light.intensity, 2.0f) << "the base is the intensity the light had at start";
}

// Both flashers switch their light at random on physics steps, so the test measures the share of
// steps with the light on.
TEST_F(Behaviours, FlashingLightsFlickerAtTheirRates) {
    struct Case {
        bool hard;
        float onShare;
    };
    for (const Case c : {Case{false, 0.9f}, Case{true, 0.5f}}) {
        SCOPED_TRACE(c.hard ? "FlashingLight1" : "FlashingLight");
        GameObject& beacon = e_->createObject("Beacon");
        engine::Light& light = pointLight(beacon);
        if (c.hard)
            beacon.addComponent<FlashingLight1>();
        else
            beacon.addComponent<FlashingLight>();
        frame();  // a start and no physics step yet: the light is off
        int on = 0;
        constexpr int kSteps = 4000;
        for (int i = 0; i < kSteps; ++i) {
            // Frames as long as a physics step sample the light once per step. Over 4000
            // independent draws at one half, the share's standard deviation is about 0.008, which
            // leaves the tolerance of 0.03 nearly four of them.
            frame(test::kPhysicsStep);
            on += light.enabled() ? 1 : 0;
        }
        EXPECT_NEAR(static_cast<float>(on) / kSteps, c.onShare, 0.03f);
        // The old beacon goes before the next case, so one flasher runs at a time.
        e_->destroy(beacon);
        frame();
    }
}

// No physics step can have run, so the dark light is the work of the start and not of a flicker.
TEST_F(Behaviours, StartSwitchesTheBeaconOff) {
    GameObject& beacon = e_->createObject("Beacon");
    engine::Light& light = pointLight(beacon);
    beacon.addComponent<FlashingLight>();
    frame(0.001);  // too short for a physics step
    EXPECT_FALSE(light.enabled());
}

// Disabling FlashingLight1 switches its light on, while FlashingLight leaves the light as it was.
// Both are stopped in a dark moment, where the two outcomes differ.
TEST_F(Behaviours, DisabledMidFlickerFlashingLight1BurnsAndFlashingLightHolds) {
    auto disableWhenOff = [this](engine::Component& flasher, engine::Light& light) {
        // Steps until a flicker leaves the light off, giving up after 1000 steps.
        for (int i = 0; i < 1000 && light.enabled(); ++i) frame(test::kPhysicsStep);
        // A failed ASSERT returns from this lambda alone; the test goes on to its own expectation.
        ASSERT_FALSE(light.enabled());
        flasher.setEnabled(false);
        // Further steps show that the state holds once the flasher is disabled.
        frames(10, test::kPhysicsStep);
    };
    GameObject& hard = e_->createObject("Hard");
    engine::Light& hardLight = pointLight(hard);
    auto& hardFlasher = hard.addComponent<FlashingLight1>();
    GameObject& soft = e_->createObject("Soft");
    engine::Light& softLight = pointLight(soft);
    auto& softFlasher = soft.addComponent<FlashingLight>();
    frame();
    disableWhenOff(hardFlasher, hardLight);
    EXPECT_TRUE(hardLight.enabled());
    disableWhenOff(softFlasher, softLight);
    EXPECT_FALSE(softLight.enabled());
}

// Adds an animated car to the fixture. The AnimationHandling is left to each test, which chooses
// whether it leans.
class Lean : public Behaviours {
protected:
    // A car root with its player and the three clips: LEFT and RIGHT roll the body, RIDING
    // lifts it.
    Lean() {
        auto clip = [](const char* name, engine::AnimatedProperty property, Vec3 to) {
            auto c = std::make_shared<engine::AnimationClip>(name);
            // The curve runs from zero to its target in one second, so a clip's normalized time
            // equals its time in seconds. The lean test relies on this when it adds a frame's
            // length to a normalized time.
            c->addCurve("Body", property,
                        {{0.0f, engine::Vec4(0)}, {1.0f, engine::Vec4(to, 0.0f)}});
            return c;
        };
        e_->beginBuild(0);  // the player plays RIDING once its clips are in
        car_ = &e_->createObject("Car");
        e_->createObject("Body", car_);
        anim_ = &car_->addComponent<engine::Animation>();
        anim_->clip = clip("RIDING", engine::AnimatedProperty::LocalPosition, {0, 0.1f, 0});
        anim_->addClip(anim_->clip);
        anim_->addClip(clip("LEFT", engine::AnimatedProperty::LocalEulerAngles, {0, 0, 4}));
        anim_->addClip(clip("RIGHT", engine::AnimatedProperty::LocalEulerAngles, {0, 0, -4}));
        e_->endBuild();
    }
    GameObject* car_ = nullptr;
    engine::Animation* anim_ = nullptr;
};

// The leans are not played through: the sideways step sets their time, and so how far the body
// rolls.
TEST_F(Lean, LeanStatesFollowTheSidewaysStep) {
    car_->addComponent<AnimationHandling>().leftRightAnimation = true;
    frame();
    for (const char* name : {"LEFT", "RIGHT"}) {
        const engine::AnimationState& s = *anim_->state(name);
        EXPECT_EQ(s.layer, 10) << name;
        // Additive on a higher layer, the leans add their roll to the pose from RIDING and do not
        // replace it.
        EXPECT_EQ(s.blendMode, engine::AnimationBlendMode::Additive) << name;
        EXPECT_EQ(s.wrapMode, engine::WrapMode::ClampForever) << name;
        EXPECT_TRUE(s.enabled) << name;
        EXPECT_EQ(s.weight, 1.0f) << name;
    }
    const float dt = static_cast<float>(test::kFrameSeconds);
    // A step of 0.1 puts LEFT at -0.6 and RIGHT at 0.6; a step of -0.05 puts LEFT at 0.3 and RIGHT
    // at -0.3. The times may be negative, and clamping then holds the clip at its first key.
    for (const float xPos : {0.1f, -0.05f}) {
        player_->xPos = xPos;
        frame();
        // Set in the frame's update; the player then moves them on by one frame.
        EXPECT_NEAR(anim_->state("LEFT")->normalizedTime(), -6 * xPos + dt, 1e-5f);
        EXPECT_NEAR(anim_->state("RIGHT")->normalizedTime(), 6 * xPos + dt, 1e-5f);
    }
    // Steering left rolls the body left (+z), the right lean held at its first frame.
    const Vec3 roll = car_->findChild("Body")->transform().localEulerAngles();
    // LEFT stands at 0.3 plus one frame of a clip that ends at 4 degrees, so about 1.2 degrees;
    // RIGHT, before its first key, adds nothing.
    EXPECT_NEAR(signedAngle(roll.z), 4 * (0.3f + dt), 1e-3f);
}

// With leftRightAnimation left at its default, LEFT and RIGHT must still have the values a state
// is created with, even though a sideways step is set.
TEST_F(Lean, WithoutLeanOnlyRidingIsAdjusted) {
    car_->addComponent<AnimationHandling>();
    player_->xPos = 0.2f;
    frames(5);
    for (const char* name : {"LEFT", "RIGHT"}) {
        const engine::AnimationState& s = *anim_->state(name);
        EXPECT_EQ(s.layer, 0) << name;
        EXPECT_EQ(s.blendMode, engine::AnimationBlendMode::Blend) << name;
        EXPECT_EQ(s.wrapMode, engine::WrapMode::Default) << name;
        EXPECT_FALSE(s.enabled) << name;
        EXPECT_EQ(s.weight, 0.0f) << name;
        EXPECT_EQ(s.time, 0.0f) << name;
    }
    const engine::AnimationState& riding = *anim_->state("RIDING");
    EXPECT_EQ(riding.speed, 0.7f);
    EXPECT_EQ(riding.wrapMode, engine::WrapMode::Loop);
    EXPECT_TRUE(riding.enabled);
    // At speed 0.7 the one-second clip takes about 1.43 s. The frames run here must last longer
    // than that, or a clip played once would pass as a loop.
    frames(120);
    EXPECT_TRUE(anim_->isPlaying("RIDING")) << "it loops";
}

// A burst whose last particle dies `lifetime` seconds after it is shown.
GameObject& burst(engine::Engine& e, float lifetime) {
    // Parent and child both emit a burst and nothing else, with no steady rate and no looping, so
    // the effect does come to an end. With a lifetime of 0.2 the parent is empty after about 0.2 s
    // and the smoke after 0.4 s.
    GameObject& o = e.createObject("Burst");
    auto& ps = o.addComponent<engine::ParticleSystem>();
    ps.looping = false;
    ps.duration = 0.05f;
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {{0.0f, 4, 1, 0.0f}};
    ps.startLifetime = lifetime;
    GameObject& child = e.createObject("Smoke", &o);
    auto& smoke = child.addComponent<engine::ParticleSystem>();
    smoke.looping = false;
    smoke.duration = 0.05f;
    smoke.emission.rateOverTime = 0;
    smoke.emission.bursts = {{0.0f, 4, 1, 0.0f}};
    smoke.startLifetime = lifetime * 2;  // the child outlives its parent
    return o;
}

TEST_F(Behaviours, AutoDestroyEffectWaitsForItsChildrenAndRunsAgainWhenShownAgain) {
    GameObject& effect = burst(*e_, 0.2f);
    effect.addComponent<AutoDestroyEffect>().OnlyDeactivate = true;
    // The smoke lives 0.4 s: checks at 0.3 s (alive) and 0.6 s (gone).
    auto shownFor = [this, &effect] {
        double t = 0;
        // An effect that does not hide itself leaves the loop at 5 s, and the comparison with 0.6
        // fails.
        while (effect.activeSelf() && t < 5) {
            frame();
            t += test::kFrameSeconds;
        }
        return t;
    };
    // Showing the effect again has to restart both the particles and the waiting, so each round
    // must take as long as the first.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        EXPECT_NEAR(shownFor(), 0.6, 0.02);
        EXPECT_FALSE(effect.isDestroyed());
        effect.setActive(true);
    }
    // Hidden midway and shown again: the new routine counts from the new showing.
    frames(20);
    effect.setActive(false);
    effect.setActive(true);
    EXPECT_NEAR(shownFor(), 0.6, 0.02);
}

// Without OnlyDeactivate the effect is destroyed, not hidden. At 0.45 s it has passed its check at
// 0.3 s with smoke still alive, and the spark has 0.05 s to go; by 0.65 s both are due.
TEST_F(Behaviours, AutoDestroyEffectRemovesAndDestroyParticleRemovesOnTime) {
    GameObject& effect = burst(*e_, 0.2f);  // gone at the check at 0.6 s
    effect.addComponent<AutoDestroyEffect>();
    GameObject& spark = e_->createObject("Spark");
    spark.addComponent<DestroyParticle>().destroyTime = 0.5f;
    const engine::Ref<GameObject> a = &effect, b = &spark;
    test::runFor(*e_, 0.45);
    EXPECT_TRUE(a.get());
    EXPECT_TRUE(b.get());
    test::runFor(*e_, 0.2);
    EXPECT_FALSE(a.get());
    EXPECT_FALSE(b.get());
}

TEST_F(Behaviours, RotateWithSpeedTurnsChildrenUnlessPaused) {
    GameObject& car = e_->createObject("Car");
    car.transform().setEulerAngles({0, 120, 0});       // a y term big enough to see
    // For 120 degrees about y the component is sin 60, about 0.87, so the wheels turn by about
    // 0.87 degrees a frame from this term.
    const float yTerm = car.transform().rotation().y;  // the raw component, taken as degrees
    GameObject& wheel = e_->createObject("Wheel", &car);
    GameObject& hub = e_->createObject("Hub", &wheel);  // not a direct child: left alone
    car.addComponent<RotateWithSpeed>();
    struct Case {
        bool paused;
        float speed;
        // Paused, nothing turns. At speed 0 the y term remains, and a speed of 0.2 adds 10 degrees
        // a frame about x.
        engine::Quat perFrame;
    };
    const engine::Quat none(1, 0, 0, 0);
    for (const Case c :
         {Case{true, 0.2f, none}, Case{false, 0.0f, engine::angleAxis(yTerm, {0, 1, 0})},
          Case{false, 0.2f, engine::eulerToQuat({10, yTerm, 0})}}) {
        SCOPED_TRACE(testing::Message() << c.paused << " " << c.speed);
        pause_->pauseGame = c.paused;
        OpponentController::opponentCurrentSpeed = c.speed;
        wheel.transform().localRotation = none;
        frames(3);
        const engine::Quat expected = c.perFrame * c.perFrame * c.perFrame;
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(wheel.transform().localRotation, expected)), 1.0f, 1e-5f);
        EXPECT_EQ(hub.transform().localRotation, none);
    }
}

// The spin is 20 degrees a frame, about x or backwards about z, so the two frames make 40 or -40
// although one is a hundred times as long as the other.
TEST_F(Behaviours, RotateTyresSpinsByAFixedAnglePerFrame) {
    GameObject& wheel = e_->createObject("Wheel");
    auto& spin = wheel.addComponent<RotateTyres>();
    for (const bool zAxis : {false, true}) {
        spin.z_axis_rotate = zAxis;
        wheel.transform().localRotation = engine::Quat(1, 0, 0, 0);
        frame(0.001);
        frame(0.1);  // the frame's length plays no part
        const engine::Quat expected =
            zAxis ? engine::angleAxis(-40, {0, 0, 1}) : engine::angleAxis(40, {1, 0, 0});
        EXPECT_NEAR(std::abs(glm::dot(wheel.transform().localRotation, expected)), 1.0f, 1e-5f)
            << zAxis;
    }
}

TEST_F(Behaviours, LookAtCameraFacesItsTarget) {
    GameObject& camera = e_->createObject("Camera");
    camera.transform().setPosition({3, 2, -10});
    GameObject& sign = e_->createObject("Sign");
    sign.transform().setPosition({0, 1, 20});
    sign.addComponent<LookAtCamera>();
    frame();  // no target: nothing turns
    EXPECT_EQ(sign.transform().rotation(), engine::Quat(1, 0, 0, 0));
    sign.getComponent<LookAtCamera>()->target = &camera;
    frame();
    // The camera's position less the sign's: (3, 2, -10) - (0, 1, 20).
    const Vec3 toCamera = glm::normalize(Vec3(3, 1, -30));
    EXPECT_NEAR(glm::dot(sign.transform().forward(), toCamera), 1.0f, 1e-5f);
}

}  // namespace

// The behaviours on the game's own vehicles and effects, as the templates build them.
TEST_F(Behaviours, VehicleTemplatesCarryTheirBehaviours) {
    // Each car is destroyed, and a frame run, before the next is built, so the checks meet one car
    // at a time.
    for (const engine::ObjectTemplate& t : content::playerRoster()) {
        SCOPED_TRACE(t.name);
        GameObject& car = e_->instantiate(t);
        const auto* lean = car.getComponent<AnimationHandling>();
        ASSERT_TRUE(lean);
        EXPECT_TRUE(lean->leftRightAnimation);
        auto* anim = car.getComponent<engine::Animation>();
        ASSERT_TRUE(anim);
        // AnimationHandling looks these states up by name, so a car has to carry all three clips.
        for (const char* clip : {"LEFT", "RIGHT", "RIDING"}) EXPECT_TRUE(anim->state(clip)) << clip;
        std::vector<TurnTyres*> steered;
        car.getComponentsInChildren(steered);
        std::vector<RotateTyres*> spun;
        car.getComponentsInChildren(spun);
        EXPECT_EQ(steered.size(), 2u);
        EXPECT_GE(spun.size(), 4u);
        // Steering turns the pivot, spinning its wheel: never both on one object.
        for (const TurnTyres* s : steered)
            EXPECT_FALSE(s->gameObject().getComponent<RotateTyres>());
        // Steered hard, the body rolls about the axle line and stays on the wheels.
        const GameObject* chassis = car.findChild("Chassis");
        ASSERT_TRUE(chassis);
        // Read while the car is upright, as the height that the chassis must keep once it leans.
        const float axle = steered.front()->transform().position().y;
        player_->xPos = 1;
        frames(30);
        // If the roll turned about some other point, the chassis would rise or sink away from the
        // axle as it leans.
        EXPECT_NEAR(chassis->transform().position().y, axle, 0.05f);
        const float roll = signedAngle(chassis->transform().localEulerAngles().z);
        EXPECT_LT(roll, -1.0f) << "a right lean";
        EXPECT_GE(roll, -6.0f);
        // The player is shared by the whole loop, so the next car must not begin already steered.
        player_->xPos = 0;
        e_->destroy(car);
        frame();
    }
    int beacons = 0;
    for (const engine::ObjectTemplate& t : content::vehicleRoster()) {
        SCOPED_TRACE(t.name);
        GameObject& car = e_->instantiate(t);
        const GameObject* wheels = car.findChild("Wheels");
        ASSERT_TRUE(wheels);
        EXPECT_TRUE(wheels->getComponent<RotateWithSpeed>());
        // RotateWithSpeed turns direct children alone, so the wheels must hang immediately under
        // this object.
        EXPECT_GE(wheels->transform().children().size(), 4u);
        std::vector<FlashingLight*> flashers;
        car.getComponentsInChildren(flashers);
        // A vehicle need not have a flasher; those that do need a point light on the same object.
        // The total over the roster is checked at the end.
        for (const FlashingLight* f : flashers) {
            const auto* light = f->gameObject().getComponent<engine::Light>();
            ASSERT_TRUE(light);
            EXPECT_EQ(light->type, engine::LightType::Point);
        }
        beacons += static_cast<int>(flashers.size());
        e_->destroy(car);
        frame();
    }
    EXPECT_GE(beacons, 4) << "police cars and works pickups in the traffic";
}

// The effect is hidden and not destroyed, so the pointers and the light reference taken here can
// be read until the end.
TEST_F(Behaviours, TheWreckBurstFlashesAndHidesItselfForReuse) {
    GameObject& burst = e_->instantiate(content::explosionTemplate());
    const auto* hide = burst.getComponent<AutoDestroyEffect>();
    ASSERT_TRUE(hide);
    EXPECT_TRUE(hide->OnlyDeactivate);
    const auto* fade = burst.getComponentInChildren<LightIntensityFade>();
    ASSERT_TRUE(fade);
    const auto& flash = *fade->gameObject().getComponent<engine::Light>();
    // These frames let the fade start, so the brightness read next is that of a flash under way.
    frames(2);
    const float bright = flash.intensity;
    EXPECT_GT(bright, 1.0f);
    test::runFor(*e_, 0.4);
    EXPECT_LT(flash.intensity, bright * 0.5f);
    // Long enough for the particles to die and for a later check of the effect to find them gone.
    test::runFor(*e_, 3.0);
    EXPECT_FALSE(burst.activeSelf());
    EXPECT_FALSE(burst.isDestroyed());
}

TEST_F(Behaviours, TheBigTyresSpinAndTheirLandingDustClearsItselfAway) {
    GameObject& tyres = e_->instantiate(content::bigTyresTemplate());
    std::vector<RotateTyres*> spinning;
    tyres.getComponentsInChildren(spinning);
    EXPECT_EQ(spinning.size(), 4u);
    const auto* dust = tyres.getComponentInChildren<engine::ParticleSystem>();
    ASSERT_TRUE(dust);
    ASSERT_TRUE(dust->gameObject().getComponent<DestroyParticle>());
    // The dust is destroyed during the test, so its pointer is not used after the long run; the
    // handle tells whether the object is still there.
    const engine::Ref<GameObject> puff{&dust->gameObject()};
    // A few frames are needed before the dust has emitted anything to count.
    frames(3);
    EXPECT_GT(dust->particleCount(), 0u);
    test::runFor(*e_, 2.0);
    EXPECT_FALSE(puff) << "the puff is gone";
    EXPECT_FALSE(tyres.isDestroyed()) << "the tyres stay for the power";
}
