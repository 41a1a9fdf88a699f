// Clip animation: curves sampled under each wrap mode, state time and normalized time, layers,
// weights and additive states, and the animator's triggers and exit times.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Vec3;
using engine::Vec4;
using engine::WrapMode;

// The game clock's step in these tests: 60 frames make one second.
constexpr double kFrame = 1.0 / 60;
constexpr float kTolerance = 1e-3f;

void expectNear(const Vec3& actual, const Vec3& expected) {
    // Puts the whole vector into the message, so a failure on one axis shows the other two as
    // well.
    SCOPED_TRACE(testing::Message() << "actual " << actual.x << " " << actual.y << " " << actual.z);
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Moves "body" along x from 0 to 10 in the first second, then up y to 20 by the second.
std::shared_ptr<AnimationClip> slideClip(const char* name = "SLIDE") {
    auto clip = std::make_shared<AnimationClip>(name);
    // The keys are given out of order, 1 s before 0 s, so sampling works only if the curve sorts
    // them by time.
    clip->addCurve("body", AnimatedProperty::LocalPosition,
                   {{1, Vec4(10, 0, 0, 0)}, {0, Vec4(0)}, {2, Vec4(10, 20, 0, 0)}});
    return clip;
}

// Rolls "body" about z from 0 to `degrees` over one second.
std::shared_ptr<AnimationClip> leanClip(const char* name, float degrees) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->addCurve("body", AnimatedProperty::LocalEulerAngles,
                   {{0, Vec4(0)}, {1, Vec4(0, 0, degrees, 0)}});
    return clip;
}

// The members are built in the order they are declared: the engine first, as the two objects come
// from it. The clips address their target by the name "body", which here is a child of the object
// that carries the animation.
class AnimTest : public testing::Test {
protected:
    engine::Engine e{{1, {}, 0.02f}};
    engine::GameObject& car = e.createObject("car");
    engine::GameObject& body = e.createObject("body", &car);

    float roll() const {
        float z = body.transform().localEulerAngles().z;
        // Euler angles may come back as 0 to 360, so a lean to the other side reads as, say, 350;
        // this turns it into -10.
        return z > 180.0f ? z - 360.0f : z;
    }
};

TEST_F(AnimTest, AClipIsSampledUnderEachWrapMode) {
    struct Case {
        WrapMode wrap;
        float time;
        Vec3 expected;
    };
    // The clip is 2 s long. Loop takes 2.5 s to 0.5 s and -0.5 s to 1.5 s. PingPong runs back
    // after 2 s, so 2.5 s samples 4 - 2.5 = 1.5 s, while 4.5 s is in the next forward run at 0.5
    // s.
    const Case cases[] = {
        {WrapMode::Once, 0.5f, {5, 0, 0}},           {WrapMode::Once, 1.5f, {10, 10, 0}},
        {WrapMode::ClampForever, 3.0f, {10, 20, 0}}, {WrapMode::ClampForever, -1.0f, {0, 0, 0}},
        {WrapMode::Loop, 2.5f, {5, 0, 0}},           {WrapMode::Loop, -0.5f, {10, 10, 0}},
        {WrapMode::PingPong, 2.5f, {10, 10, 0}},  // on its way back
        {WrapMode::PingPong, 4.5f, {5, 0, 0}},
    };
    auto& anim = car.addComponent<engine::Animation>();
    engine::AnimationState& s = anim.addClip(slideClip());
    EXPECT_FLOAT_EQ(s.length(), 2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "wrap " << static_cast<int>(c.wrap) << " time " << c.time);
        s.wrapMode = c.wrap;
        // Switch, weight and time are set in each round, so no case depends on what the one before
        // left in the state.
        s.enabled = true;
        s.weight = 1;
        s.time = c.time;
        e.runFrame(0.0);  // samples without moving on
        expectNear(body.transform().localPosition, c.expected);
    }
}

TEST_F(AnimTest, StatesAdvanceBySpeedInGameTimeAndKeepNormalizedTime) {
    auto& anim = car.addComponent<engine::Animation>();
    // `clip` is what `play()` without a name starts; `addClip` gives it a state that can be looked
    // up by name.
    anim.clip = slideClip();
    anim.addClip(anim.clip);
    ASSERT_TRUE(anim.play());
    engine::AnimationState& s = *anim.state("SLIDE");
    s.speed = 2.0f;
    s.wrapMode = WrapMode::Loop;
    e.time().timeScale = 0.5f;
    for (int i = 0; i < 150; ++i) e.runFrame(kFrame);  // 1.25 s of game time, 2.5 s of state time
    // The normalized time keeps its whole loops: 2.5 s over a length of 2 s is 1.25, not 0.25. The
    // pose is still sampled within the clip, at 0.5 s, where x is 5.
    EXPECT_NEAR(s.normalizedTime(), 1.25f, kTolerance);
    expectNear(body.transform().localPosition, {5, 0, 0});
    s.setNormalizedTime(0.75f);
    // Setting works the other way round: 0.75 of 2 s is 1.5 s.
    EXPECT_FLOAT_EQ(s.time, 1.5f);
}

TEST_F(AnimTest, AOnceStateStopsAtItsEndAndHoldsItsLastFrame) {
    auto& anim = car.addComponent<engine::Animation>();
    anim.addClip(slideClip());
    anim.play("SLIDE");
    // 130 frames are about 2.17 s, a little past the end of the clip.
    for (int i = 0; i < 130; ++i) e.runFrame(kFrame);
    EXPECT_FALSE(anim.isPlaying("SLIDE"));
    // The body stays at the last key; stopping does not send it back to the first one.
    expectNear(body.transform().localPosition, {10, 20, 0});
    body.transform().localPosition = {1, 2, 3};  // stopped: the pose is game code's again
    e.runFrame(kFrame);
    expectNear(body.transform().localPosition, {1, 2, 3});
}

TEST_F(AnimTest, TheDefaultClipPlaysWhenEnabledAndPlayStopsItsLayer) {
    auto& anim = car.addComponent<engine::Animation>();
    anim.addClip(leanClip("OTHER", 10));
    anim.clip = slideClip("RIDING");
    // `clip` was set after the component had been added, so the car is switched off and on to
    // enable the component again with its default clip in place.
    car.setActive(false);
    car.setActive(true);
    EXPECT_TRUE(anim.isPlaying("RIDING"));
    // Both states are on the same layer, so starting one stops the other.
    anim.play("OTHER");
    EXPECT_FALSE(anim.isPlaying("RIDING"));
    // An unknown name is answered with false.
    EXPECT_FALSE(anim.play("MISSING"));
}

TEST_F(AnimTest, AdditiveLeansAddToTheBlendedPoseAndHigherLayersTakeTheirWeightFirst) {
    // Set before the animation is added: this is the pose that the leans add to, and the y of 4 is
    // blended in again at the end.
    body.transform().setLocalEulerAngles({0, 30, 0});
    body.transform().localPosition = {0, 4, 0};
    auto& anim = car.addComponent<engine::Animation>();
    // Lean states set up the way the steering lean uses them.
    for (auto [name, degrees] : {std::pair{"LEFT", 20.0f}, std::pair{"RIGHT", -20.0f}}) {
        engine::AnimationState& s = anim.addClip(leanClip(name, degrees));
        s.layer = 10;
        s.blendMode = engine::AnimationBlendMode::Additive;
        // Clamping makes the pair work: a negative time holds at the first key, which is no lean,
        // so the state for the other side adds nothing.
        s.wrapMode = WrapMode::ClampForever;
        s.enabled = true;
        s.weight = 1;
    }
    struct Case {
        float steer;
        float expectedRoll;
    };
    // Steer 0.5 puts LEFT at -0.5, clamped to 0, and RIGHT at half of -20, so the roll is -10.
    // Steer -0.25 gives a quarter of 20 on the left, 5. Steer 2 is clamped to the full -20.
    const Case cases[] = {{0.5f, -10.0f}, {-0.25f, 5.0f}, {2.0f, -20.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "steer " << c.steer);
        anim.state("LEFT")->setNormalizedTime(-c.steer);
        anim.state("RIGHT")->setNormalizedTime(c.steer);
        // A frame of zero length samples the pose without moving the times just set.
        e.runFrame(0.0);
        EXPECT_NEAR(roll(), c.expectedRoll, 0.05f);
        EXPECT_NEAR(body.transform().localEulerAngles().y, 30.0f, 0.05f);  // the rest turn stays
    }

    // Blend layers: a full-weight upper layer hides the lower; half weight shares with the rest.
    engine::AnimationState& low = anim.addClip(slideClip("LOW"));
    // `low` is used again after this call, so adding a state must not move the ones added before.
    engine::AnimationState& high = anim.addClip(slideClip("HIGH"));
    low.enabled = high.enabled = true;
    low.weight = 1;
    low.time = 1.0f;  // at (10, 0, 0)
    high.layer = 1;
    high.time = 2.0f;  // at (10, 20, 0)
    // With speed 0 the two states stay at their times although real frames run below. The leans
    // are still on, but they only turn the body and leave its position alone.
    low.speed = high.speed = 0;
    low.wrapMode = high.wrapMode = WrapMode::ClampForever;
    // The upper layer takes the whole weight, so nothing is left for `low` even though its own
    // weight is 1.
    high.weight = 1;
    e.runFrame(kFrame);
    expectNear(body.transform().localPosition, {10, 20, 0});
    // The upper layer takes half and the lower one gets the rest: half of y = 20 and half of y = 0
    // make 10, while x is 10 in both.
    high.weight = 0.5f;
    e.runFrame(kFrame);
    expectNear(body.transform().localPosition, {10, 10, 0});
    high.enabled = false;
    low.weight = 0.25f;  // the rest of the weight is the pose before animation
    e.runFrame(kFrame);
    // A quarter of (10, 0, 0) and three quarters of the rest position (0, 4, 0) give (2.5, 3, 0).
    expectNear(body.transform().localPosition, {2.5f, 3, 0});
}

TEST_F(AnimTest, AColourCurveTintsTheRenderersOwnMaterial) {
    auto shared = std::make_shared<engine::Material>();
    auto& r = body.addComponent<engine::MeshRenderer>(nullptr, shared);
    auto clip = std::make_shared<AnimationClip>("FLASH");
    clip->addCurve("body", AnimatedProperty::Color, {{0, Vec4(1)}, {1, Vec4(1, 0, 0, 1)}});
    auto& anim = car.addComponent<engine::Animation>();
    // Halfway through the clip, where green and blue have gone from 1 to 0.5.
    anim.addClip(clip).time = 0.5f;
    anim.state("FLASH")->enabled = true;
    anim.state("FLASH")->weight = 1;
    e.runFrame(0.0);
    EXPECT_EQ(r.sharedMaterial()->color, Vec4(1, 0.5f, 0.5f, 1));
    // The material handed to the renderer must stay white: other renderers may use it, so the tint
    // goes into a copy that belongs to this one.
    EXPECT_EQ(shared->color, Vec4(1));
}

class AnimatorTest : public AnimTest {
protected:
    // Two states: the trigger leads from Idle to Shake, and Shake returns by itself at the end of
    // its clip. Idle has no clip, so it moves nothing.
    std::shared_ptr<engine::AnimatorController> shakeController() {
        auto c = std::make_shared<engine::AnimatorController>();
        c->addParameter("CameraShakeTrigger", engine::AnimatorParameterType::Trigger);
        c->addState("Idle", nullptr);
        auto shake = std::make_shared<AnimationClip>("Shake");
        shake->addCurve("body", AnimatedProperty::LocalPosition,
                        {{0, Vec4(0)}, {0.5f, Vec4(0, 1, 0, 0)}});
        c->addState("Shake", shake);
        EXPECT_TRUE(c->addTransition("Idle", "Shake", {{"CameraShakeTrigger"}}));
        // No condition, only an exit time of 1, which is one full pass of the clip: 0.5 s.
        EXPECT_TRUE(c->addTransition("Shake", "Idle", {}, true, 1.0f));
        // A transition to a state that was never added is refused.
        EXPECT_FALSE(c->addTransition("Idle", "Nowhere", {}));
        return c;
    }
};

TEST_F(AnimatorTest, ATriggerMovesTheStateInTheSameFrameAndIsSpentByIt) {
    auto& animator = car.addComponent<engine::Animator>(shakeController());
    e.runFrame(kFrame);
    EXPECT_TRUE(animator.isInState("Idle"));
    animator.setTrigger("CameraShakeTrigger");
    e.runFrame(kFrame);
    EXPECT_TRUE(animator.isInState("Shake"));
    // The transition uses the trigger up; left set, it would start the shake again as soon as Idle
    // is reached.
    EXPECT_FALSE(animator.getBool("CameraShakeTrigger"));
    for (int i = 0; i < 15; ++i) e.runFrame(kFrame);  // a quarter second in
    // 15 frames are 0.25 s of a 0.5 s clip. The frame that entered Shake adds no time of its own,
    // as one more frame would make this about 0.53.
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, kTolerance);
    expectNear(body.transform().localPosition, {0, 0.5f, 0});
    // 30 frames since the entry make 0.5 s, and the state changes in the very frame that reaches
    // the exit time.
    for (int i = 0; i < 15; ++i) e.runFrame(kFrame);  // exit time reached
    EXPECT_TRUE(animator.isInState("Idle"));
}

TEST_F(AnimatorTest, ShownAgainItStartsOverAndUnknownParametersAreReported) {
    auto& animator = car.addComponent<engine::Animator>(shakeController());
    animator.setTrigger("CameraShakeTrigger");
    e.runFrame(kFrame);
    ASSERT_TRUE(animator.isInState("Shake"));
    car.setActive(false);
    car.setActive(true);
    // Checked before another frame runs, so the reset happens when the object is switched, not at
    // the next update.
    EXPECT_TRUE(animator.isInState("Idle"));
    // Created just before the call it watches, so that the message falls within the capture.
    engine::LogCapture log;
    animator.setTrigger("NoSuchTrigger");
    EXPECT_TRUE(log.contains("animator on car has no parameter NoSuchTrigger"));
    e.runFrame(kFrame);
    // The unknown name is reported and otherwise ignored: the state does not change.
    EXPECT_TRUE(animator.isInState("Idle"));
}

}  // namespace
