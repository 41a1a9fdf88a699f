// Tweens: easing curves, timing in game and real time, the move replacement rule, completions,
// delays, loops, punch and shake, and tweens whose target goes away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/tween/Tweens.h"

using engine::Axis;
using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Vec3;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFramesPerSecond = 60;

// Counts the calls of its method "Arrived" and takes the last value handed to it.
class Arrivals : public engine::Component {
public:
    int count = 0;
    float value = 0.0f;

protected:
    void onCreate() override {
        registerMethod("Arrived", [this] { ++count; });
    }
};

class TweenTest : public ::testing::Test {
protected:
    engine::Engine e{engine::Engine::Config{1, {}, 0.02f}};
    engine::Tweens& tweens = e.system<engine::Tweens>();

    void frames(int n) {
        for (int i = 0; i < n; ++i) e.runFrame(kFrame);
    }
    engine::GameObject& object(const Vec3& at = Vec3(0.0f)) {
        engine::GameObject& o = e.createObject("tweened");
        o.transform().localPosition = at;
        return o;
    }
};

TEST(TweenEase, CurvesMatchTheirKnownValues) {
    struct Case {
        Ease ease;
        float at02, at05;
    };
    const Case cases[] = {
        {Ease::Linear, 0.2f, 0.5f},
        {Ease::OutQuad, 0.36f, 0.75f},
        {Ease::OutExpo, 0.75f, 0.96875f},
        {Ease::InOutSine, 0.0954915f, 0.5f},
        {Ease::InOutBounce, 0.1365f, 0.5f},
        {Ease::InBack, -0.0464506f, -0.0876975f},
        {Ease::OutBack, 0.7058022f, 1.0876975f},
        {Ease::InOutBack, -0.0925557f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(engine::applyEase(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(engine::applyEase(c.ease, 0.2f), c.at02, 1e-5f);
        EXPECT_NEAR(engine::applyEase(c.ease, 0.5f), c.at05, 1e-5f);
        EXPECT_EQ(engine::applyEase(c.ease, 1.0f), 1.0f);
    }
}

// Both clocks side by side at each time scale: a 1 s move lands exactly on its target on the
// frame its clock reaches 1 s, never before, and a game-time move at time scale 0 never moves.
TEST_F(TweenTest, MoveLandsExactlyAtItsDurationInGameAndRealTime) {
    struct Case {
        float timeScale;
        int gameFrames;  // 0: never
    };
    const Vec3 start(1, 2, -1.3f), target(4, 5, 2.9f);  // z: in floats a + (b - a) * 1 is not b
    for (const Case c : {Case{1.0f, 60}, Case{0.5f, 120}, Case{0.0f, 0}}) {
        SCOPED_TRACE(c.timeScale);
        e.time().timeScale = c.timeScale;
        engine::GameObject& game = object(start);
        engine::GameObject& real = object(start);
        tweens.moveTo(game, target, 1.0f);
        tweens.moveTo(real, target, 1.0f).realTime();
        const int last = std::max(c.gameFrames, kFramesPerSecond) + 10;
        for (int f = 1; f <= last; ++f) {
            frames(1);
            const Vec3 g = game.transform().position(), r = real.transform().position();
            ASSERT_EQ(r == target, f >= kFramesPerSecond) << "frame " << f;
            if (c.gameFrames == 0)
                ASSERT_EQ(g, start) << "frame " << f;
            else
                ASSERT_EQ(g == target, f >= c.gameFrames) << "frame " << f;
            if (f == kFramesPerSecond / 2) {  // the default curve: exponential ease-out
                EXPECT_NEAR(r.x, start.x + 3.0f * 0.96875f, 1e-3f);
            }
        }
    }
}

TEST_F(TweenTest, ANewMoveReplacesTheRunningOneAndOthersRunSideBySide) {
    engine::GameObject& o = object();
    Arrivals& arrivals = o.addComponent<Arrivals>();
    Tween first = tweens.moveTo(o, Vec3(10, 0, 0), 1.0f).onComplete(arrivals, "Arrived");
    tweens.scaleTo(o, Vec3(2.0f), 1.0f);
    float shared = 0.0f;
    int valuesDone = 0;
    tweens.value({}, 0.0f, 1.0f, 1.0f, [&](float v) { shared = v; })
        .ease(Ease::Linear)
        .onComplete([&] { ++valuesDone; });
    tweens.value({}, 0.0f, 2.0f, 1.0f, [&](float v) { shared = v; })
        .ease(Ease::Linear)
        .onComplete([&] { ++valuesDone; });
    frames(30);
    EXPECT_NEAR(shared, 1.0f, 1e-3f);  // the later one writes last
    const float x = o.transform().position().x;
    EXPECT_GT(x, 0.0f);

    tweens.moveAxisTo(o, Axis::Z, 5.0f, 1.0f).ease(Ease::Linear);
    EXPECT_FALSE(first.active());
    for (int f = 0; f < 90; ++f) {
        frames(1);
        ASSERT_EQ(o.transform().position().x, x);
    }
    EXPECT_EQ(o.transform().position().z, 5.0f);
    EXPECT_EQ(arrivals.count, 0);
    EXPECT_EQ(o.transform().localScale, Vec3(2.0f));
    EXPECT_EQ(shared, 2.0f);
    EXPECT_EQ(valuesDone, 2);
}

// Opponents pulling away after the finish line restart their move on every physics step.
TEST_F(TweenTest, AMoveRestartedEveryPhysicsStepKeepsMoving) {
    class PullAway : public engine::Component {
    protected:
        void onPhysicsStep() override {
            const float z = transform().position().z;
            engine::Engine::current().system<engine::Tweens>().moveAxisTo(gameObject(), Axis::Z,
                                                                          z + 40.0f, 3.0f);
        }
    };
    engine::GameObject& car = object();
    car.addComponent<PullAway>();
    frames(2);  // the first physics step is due in the second frame
    float z = car.transform().position().z;
    for (int f = 0; f < 30; ++f) {
        frames(1);
        const float now = car.transform().position().z;
        ASSERT_GT(now, z) << "frame " << f;
        z = now;
    }
    EXPECT_TRUE(tweens.isTweening(car));
}

TEST_F(TweenTest, LoopsPlayTheirCountAndCompleteOnce) {
    struct Case {
        int count;
        LoopType type;
        float at1_25;  // value 1.25 s in
        float end;
        int endFrame;  // 0: never ends
    };
    const Case cases[] = {
        {1, LoopType::Restart, 1.0f, 1.0f, 60},
        {2, LoopType::Restart, 0.25f, 1.0f, 120},
        {2, LoopType::Yoyo, 0.75f, 0.0f, 120},
        {3, LoopType::Yoyo, 0.75f, 1.0f, 180},
        {Tween::kForever, LoopType::Restart, 0.25f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Arrivals& a = object().addComponent<Arrivals>();
        Tween t = tweens.value(a, 0.0f, 1.0f, 1.0f, [&a](float v) { a.value = v; })
                      .ease(Ease::Linear)
                      .loops(c.count, c.type)
                      .onComplete(a, "Arrived");
        const int last = (c.endFrame ? c.endFrame : 10 * kFramesPerSecond) + 100;
        for (int f = 1; f <= last; ++f) {
            frames(1);
            if (f == 75) {
                EXPECT_NEAR(a.value, c.at1_25, 1e-3f);
            }
            if (f == c.endFrame - 1) {
                EXPECT_EQ(a.count, 0);
            }
            if (f == c.endFrame) {
                EXPECT_EQ(a.value, c.end);
            }
        }
        EXPECT_EQ(t.active(), c.endFrame == 0);
        EXPECT_EQ(a.count, c.endFrame ? 1 : 0);
        t.kill();
    }
}

// A tween made by a completion starts with the next frame, so a chain of two half-second
// tweens ends at one second, as the zoom pulse's in-and-out chain needs.
TEST_F(TweenTest, AChainedTweenStartsWithTheNextFrame) {
    engine::GameObject& o = object();
    tweens.moveAxisTo(o, Axis::X, 1.0f, 0.5f).ease(Ease::Linear).onComplete([&] {
        tweens.moveAxisTo(o, Axis::Y, 1.0f, 0.5f).ease(Ease::Linear);
    });
    frames(kFramesPerSecond / 2);
    EXPECT_EQ(o.transform().localPosition, Vec3(1, 0, 0));
    frames(kFramesPerSecond / 2 - 1);
    EXPECT_LT(o.transform().localPosition.y, 1.0f);
    frames(1);
    EXPECT_EQ(o.transform().localPosition, Vec3(1, 1, 0));
}

// The start is read when the delay is over, so a move made during the delay counts.
TEST_F(TweenTest, DelayHoldsTheTweenAndItStartsFromWhereTheObjectIsThen) {
    engine::GameObject& o = object();
    tweens.moveAxisTo(o, Axis::X, 10.0f, 1.0f).ease(Ease::Linear).delay(0.5f);
    frames(15);
    o.transform().localPosition.x = 2.0f;
    frames(14);
    EXPECT_EQ(o.transform().localPosition.x, 2.0f);
    EXPECT_TRUE(tweens.isTweening(o));
    frames(31);
    EXPECT_NEAR(o.transform().localPosition.x, 6.0f, 1e-3f);
    frames(30);
    EXPECT_EQ(o.transform().localPosition.x, 10.0f);
    EXPECT_FALSE(tweens.isTweening(o));
}

TEST_F(TweenTest, PunchSwingsPastRestBothWaysAndReturnsToIt) {
    engine::GameObject& springy = object();
    engine::GameObject& stiff = object(Vec3(4, 0, 0));
    tweens.punchScale(springy, Vec3(3.0f), 1.0f);
    tweens.punchPosition(stiff, Vec3(300, 0, 0), 1.0f, engine::Tweens::kDefaultVibrato, 0.0f);
    float hi = 1.0f, lo = 1.0f, stiffLo = 4.0f;
    for (int f = 1; f < kFramesPerSecond; ++f) {
        frames(1);
        const float s = springy.transform().localScale.x;
        ASSERT_LE(s, 4.0f);
        hi = std::max(hi, s);
        lo = std::min(lo, s);
        stiffLo = std::min(stiffLo, stiff.transform().localPosition.x);
    }
    EXPECT_GT(hi, 1.0f + 3.0f * 0.9f);
    EXPECT_LT(lo, 1.0f - 3.0f * 0.5f);
    EXPECT_EQ(stiffLo, 4.0f);  // no elasticity: it never swings back past rest
    frames(1);
    EXPECT_EQ(springy.transform().localScale, Vec3(1.0f));
    EXPECT_EQ(stiff.transform().localPosition, Vec3(4, 0, 0));
    EXPECT_FALSE(tweens.isTweening(springy));
}

// The jitter stays inside a bound that shrinks with time, really moves, and ends at rest.
TEST_F(TweenTest, ShakeFadesToRest) {
    const Vec3 rest(5, 0, 0), strength(1, 2, 0);
    const engine::Quat restTurn = engine::eulerToQuat({0, 30, 0});
    constexpr float kMaxDegrees = 10.0f;
    constexpr int kVibrato = 10;
    engine::GameObject& o = object(rest);
    engine::GameObject& label = object();
    label.transform().localRotation = restTurn;
    tweens.shakePosition(o, 1.0f, strength, kVibrato);
    tweens.shakeRotation(label, 1.0f, Vec3(0, 0, kMaxDegrees), kVibrato);
    float widest = 0.0f;
    for (int f = 1; f < kFramesPerSecond; ++f) {
        frames(1);
        const float bound = 1.0f - float(f) / kFramesPerSecond + 1.0f / kVibrato + 1e-4f;
        const Vec3 d = o.transform().localPosition - rest;
        ASSERT_LE(std::abs(d.x), strength.x * bound) << "frame " << f;
        ASSERT_LE(std::abs(d.y), strength.y * bound) << "frame " << f;
        ASSERT_EQ(d.z, 0.0f);
        const engine::Quat turn = glm::inverse(restTurn) * label.transform().localRotation;
        ASSERT_LE(glm::degrees(glm::angle(turn)), kMaxDegrees * bound) << "frame " << f;
        ASSERT_NEAR(glm::length(Vec3(turn.x, turn.y, 0.0f)), 0.0f, 1e-4f);  // about its own z
        widest = std::max(widest, std::abs(d.x));
    }
    EXPECT_GT(widest, 0.2f * strength.x);
    frames(1);
    EXPECT_EQ(o.transform().localPosition, rest);
    EXPECT_EQ(label.transform().localRotation, restTurn);
}

TEST_F(TweenTest, KillEndsEveryTweenOnTheObjectWithoutCompletions) {
    engine::GameObject& o = object();
    engine::GameObject& other = object();
    Arrivals& a = o.addComponent<Arrivals>();
    tweens.moveTo(o, Vec3(10, 0, 0), 1.0f).onComplete(a, "Arrived");
    tweens.punchScale(o, Vec3(1.0f), 1.0f);
    tweens.value(a, 0.0f, 1.0f, 1.0f, [&a](float v) { a.value = v; }).onComplete(a, "Arrived");
    tweens.moveTo(other, Vec3(1, 0, 0), 1.0f);
    frames(10);
    const Vec3 position = o.transform().localPosition, scale = o.transform().localScale;
    const float value = a.value;
    tweens.kill(o);
    EXPECT_FALSE(tweens.isTweening(o));
    EXPECT_TRUE(tweens.isTweening(other));
    frames(60);
    EXPECT_EQ(o.transform().localPosition, position);
    EXPECT_EQ(o.transform().localScale, scale);
    EXPECT_EQ(a.value, value);
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(other.transform().position(), Vec3(1, 0, 0));

    // Killed from its own last update: no completion, and its record is reused only once.
    Tween self;
    auto killAtTheEnd = [&self](float v) {
        if (v == 1.0f) self.kill();
    };
    self = tweens.value({}, 0.0f, 1.0f, 0.1f, killAtTheEnd).onComplete([&a] { ++a.count; });
    frames(10);
    EXPECT_EQ(a.count, 0);
    float first = 0.0f, second = 0.0f;
    tweens.value({}, 0.0f, 1.0f, 0.1f, [&](float v) { first = v; });
    tweens.value({}, 0.0f, 2.0f, 0.1f, [&](float v) { second = v; });
    frames(10);
    EXPECT_EQ(first, 1.0f);
    EXPECT_EQ(second, 2.0f);
}

// Run under the sanitizer build: any write to the freed object or call into its component shows.
TEST_F(TweenTest, TweensOfADestroyedObjectEndWithoutTouchingIt) {
    class Witness : public engine::Component {
    public:
        Vec3* lastSeen = nullptr;

    protected:
        void onDestroy() override { *lastSeen = transform().localPosition; }
    };
    engine::GameObject& o = object();
    Arrivals& a = o.addComponent<Arrivals>();
    Vec3 seenAtDestruction(-1.0f);
    o.addComponent<Witness>().lastSeen = &seenAtDestruction;
    bool completed = false;
    tweens.moveTo(o, Vec3(10, 0, 0), 1.0f).onComplete([&] { completed = true; });
    tweens.shakeRotation(o, 1.0f, Vec3(5.0f));
    tweens.value(a, 0.0f, 1.0f, 1.0f, [&a](float v) { a.value = v; });
    // On nothing, but completing on the component in the frame after its object is destroyed,
    // before it is freed: the call is skipped.
    int calls = 0;
    a.registerMethod("Tally", [&calls] { ++calls; });
    tweens.value({}, 0.0f, 1.0f, 31.0f / kFramesPerSecond, [](float) {}).onComplete(a, "Tally");
    frames(30);
    const Vec3 atDestruction = o.transform().localPosition;
    e.destroy(o);
    EXPECT_FALSE(tweens.isTweening(o));
    frames(1);  // the tweens run while it is destroyed but not yet freed
    EXPECT_EQ(seenAtDestruction, atDestruction);
    frames(60);
    EXPECT_FALSE(completed);
    EXPECT_EQ(calls, 0);
}

}  // namespace
