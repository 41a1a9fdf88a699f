// The touch pad: only the sign of a drag counts, the limits, the dying away and the keys; and
// following the finger, the players' other way to steer.
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "engine/GameActions.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "race/Strings.h"

namespace {

using test::RaceFixture;

// Feeds the touch pad with drags, screen touches and steering keys and reads the result in the
// player's xPos, the sideways push, or in the car's own x. Normally a drag adds a fixed step to
// xPos, which dies away once no drag has come for a while. In follow mode the length of the drag
// counts instead, and the car moves over the next frames to where the finger points. PadFixture
// provides a started race with the car in the middle; FollowFixture switches the mode on top of
// that. The tests of the start screen use a plain RaceFixture, because there the race must not
// have begun.
struct PadFixture : RaceFixture {
    PadFixture() {
        startGameplay(2);
        startRace();
        car().transform().setPosition({0, -4.9f, 22});
        run(1);
    }
    Touchpad& pad() { return *Touchpad::instance.get(); }
    // Builds an event for handing straight to OnDrag, without going through the screen's pointer
    // handling.
    engine::PointerEvent drag(float dx) {
        engine::PointerEvent ev;
        ev.delta = {dx, 0};
        ev.dragging = true;
        return ev;
    }
    // The push that one drag event adds. It reads the current deltaTime, so it has to be asked for
    // under the same time scale as the drag it is compared with.
    float step() { return Touchpad::kDragRate * e().time().deltaTime / pad().speed; }
};

TEST(Touchpad, SetsTheTimeScaleWhenItStarts) {
    PadFixture f;
    EXPECT_FLOAT_EQ(f.e().time().timeScale, 0.8f);
}

TEST(Touchpad, OnlyTheSignOfADragCounts) {
    PadFixture f;
    for (float dx : {0.5f, 1.0f, 300.0f}) {
        // Starts each size from 0, so that half a pixel and 300 pixels can be seen to give the
        // same step. The opposite drag then takes exactly that step back, apart from rounding.
        f.player().xPos = 0;
        f.pad().OnDrag(f.drag(dx));
        EXPECT_FLOAT_EQ(f.player().xPos, f.step()) << dx;
        f.pad().OnDrag(f.drag(-dx));
        EXPECT_NEAR(f.player().xPos, 0.0f, 1e-7f);
    }
    f.player().xPos = 0.01f;
    f.pad().OnDrag(f.drag(0));
    EXPECT_FLOAT_EQ(f.player().xPos, 0.01f);
    // About 0.0072 per event at 60 frames per second and time scale 0.8.
    EXPECT_NEAR(f.step(), 0.0072f, 1e-5f);
}

TEST(Touchpad, ThePushStopsAtTheLimits) {
    PadFixture f;
    const float limit = f.player().xLimit;
    struct Case {
        float x, dx;
        bool moves;
    };
    // The limit is tested against the car's x, not against xPos. At the limit an outward drag is
    // ignored and an inward one accepted; a car 0.001 inside still takes an outward push.
    for (const Case c :
         {Case{limit, 1, false}, Case{limit - 0.001f, 1, true}, Case{-limit, -1, false},
          Case{-limit + 0.001f, -1, true}, Case{limit, -1, true}}) {
        SCOPED_TRACE(c.x);
        // No frame runs between this and the drag, so the pad sees exactly this x.
        f.car().transform().setPosition({c.x, -4.9f, 22});
        f.player().xPos = 0;
        f.pad().OnDrag(f.drag(c.dx));
        EXPECT_EQ(f.player().xPos != 0.0f, c.moves);
    }
}

TEST(Touchpad, TheMovementDiesAway015SecondsOfRealTimeAfterTheLastDrag) {
    PadFixture f;
    f.e().time().timeScale = 0.1f;  // the hold-off is real time, whatever the scale
    f.player().xPos = 0.02f;
    f.pad().OnDrag(f.drag(1));
    const float held = f.player().xPos;
    f.run(8);  // 0.133 s
    EXPECT_EQ(f.player().xPos, held);
    // Ten frames are 0.167 s of real time but only about 0.017 s of game time at scale 0.1, so a
    // wait counted in game time would still be holding the value here.
    f.run(2);  // past 0.15 s
    EXPECT_LT(f.player().xPos, held);
    // A new drag restarts the wait.
    f.pad().OnDrag(f.drag(1));
    const float again = f.player().xPos;
    f.run(8);
    // Were the wait still counted from the first drag, the value would have fallen during these
    // eight frames.
    EXPECT_EQ(f.player().xPos, again);
}

TEST(Touchpad, TheReturnStopsExactlyAtZero) {
    PadFixture f;
    // Lets the hold-off run out, so that the return already acts in the first frame after a value
    // is set.
    f.runSeconds(0.5);
    // A return step of 0.005 per frame: 0.54 × (1/60 × 0.8) / 1.44.
    f.pad().slowDownSpd = 1.44f;
    // Both starts are nearer to 0 than one step of 0.005, so a full step would carry 0.003 on to
    // -0.002.
    for (const float start : {0.003f, -0.003f}) {
        f.player().xPos = start;
        f.run(1);
        EXPECT_EQ(f.player().xPos, 0.0f) << "not past it";
    }
    // The step is now about 0.0007, far less than 0.5, so a whole return step can be measured
    // without touching zero.
    f.pad().slowDownSpd = 10.0f;
    f.player().xPos = 0.5f;
    const float before = f.player().xPos;
    f.run(1);
    EXPECT_NEAR(before - f.player().xPos, Touchpad::kDragRate * f.e().time().deltaTime / 10.0f,
                1e-6f);
}

TEST(Touchpad, OnTheStartScreenDragsLeaveTheCarAlone) {
    RaceFixture f;
    f.startGameplay(2);
    Touchpad& pad = *Touchpad::instance.get();
    const float xPos = f.player().xPos;
    engine::PointerEvent ev;
    ev.delta = {3, 0};
    pad.OnDrag(ev);
    EXPECT_EQ(f.player().xPos, xPos);
    // The pad still takes note of the drag: prevXvalue gets the real time at which it came, and
    // horizontalValue gets its value. Only the car's push is left alone.
    EXPECT_DOUBLE_EQ(pad.prevXvalue, f.e().time().realtime);
    EXPECT_NE(pad.horizontalValue, 0.0f);
}

TEST(Touchpad, PointerEventsFromTheScreenSteerAndReleaseResetsOnlyTheDragValue) {
    PadFixture f;
    auto& ui = f.e().system<engine::UiSystem>();
    // Created before the first touch, because it has to be listening when the release writes its
    // message.
    engine::LogCapture log;
    ui.pointerDown(0, {500, 400});
    f.run(1);
    EXPECT_TRUE(f.pad().IsPressed());
    for (int i = 1; i <= 5; ++i) {
        ui.pointerMove(0, {500.0f + 20.0f * i, 400});
        f.run(1);
    }
    // Read before the finger is lifted. The release frame falls within the hold-off after the last
    // move, so the push must not have begun to shrink by then.
    const float xPos = f.player().xPos;
    EXPECT_GT(xPos, 0.0f);
    EXPECT_GT(f.pad().HorizontalValue(), 0.0f);
    ui.pointerUp(0, {600, 400});
    f.run(1);
    EXPECT_FALSE(f.pad().IsPressed());
    EXPECT_EQ(f.pad().HorizontalValue(), 0.0f);
    EXPECT_NEAR(f.player().xPos, xPos, 1e-6f) << "lifting the finger does not stop the drift";
    EXPECT_TRUE(log.contains("EndDrag"));
}

// Writes down what the pad's isDragged reads in its per-frame and after-frame steps.
class DragReader : public engine::Component {
public:
    // Two entries per frame, the update first and the late update after it.
    std::vector<bool> seen;

protected:
    void onUpdate() override { seen.push_back(Touchpad::instance->isDragged); }
    void onLateUpdate() override { seen.push_back(Touchpad::instance->isDragged); }
};

TEST(Touchpad, APointerDragReadsAsDraggedForTheWholeFrameItArrivedIn) {
    PadFixture f;
    auto& reader = f.e().createObject("Reader").addComponent<DragReader>();
    auto& ui = f.e().system<engine::UiSystem>();
    ui.pointerDown(0, {500, 400});
    f.run(1);
    ui.pointerMove(0, {560, 400});
    f.run(1);
    f.run(1);
    ui.pointerUp(0, {560, 400});
    f.run(1);
    // The four pairs are the frames of the press, the move, a finger held still, and the release.
    // The flag is true in both steps of the move's frame and gone in the next, although the finger
    // is still down.
    EXPECT_EQ(reader.seen,
              (std::vector<bool>{false, false, true, true, false, false, false, false}));
}

TEST(Touchpad, KeysSteerThroughTheSameDrag) {
    PadFixture f;
    auto& actions = f.e().system<engine::GameActions>();
    f.player().xPos = 0;
    actions.set(engine::GameAction::SteerRight, true);
    f.run(1);
    const float oneFrame = f.player().xPos;
    // One frame of a held key gives the same push as one drag event at speed 1.
    EXPECT_NEAR(oneFrame, Touchpad::kDragRate * f.e().time().deltaTime, 1e-4f);
    f.run(9);
    // The right key is released first, so that the two directions do not work against each other
    // in the check of the limit.
    actions.set(engine::GameAction::SteerRight, false);
    actions.set(engine::GameAction::SteerLeft, true);
    f.car().transform().setPosition({-f.player().xLimit, -4.9f, 22});
    f.player().xPos = 0;
    f.run(1);
    EXPECT_EQ(f.player().xPos, 0.0f) << "the limit holds for the keys too";
    actions.set(engine::GameAction::SteerLeft, false);
}

struct FollowFixture : PadFixture {
    FollowFixture() {
        // The mode is set before the press, so that the whole gesture takes place under follow.
        pad().steering = Touchpad::Steering::follow;
        pad().OnPointerDown({});
    }
    // Pixels on the screen per unit across the road at the car, as the camera sees it now.
    float pixelsPerUnit() {
        // Projects the car's place and the point one unit to its right. The difference in viewport
        // x is a share of the screen's width, so multiplying by the width gives pixels.
        const engine::Camera& camera =
            *e().findWithTag(Strings::cameraTag)->getComponentInChildren<engine::Camera>();
        const engine::Vec2 screen = e().system<engine::UiSystem>().screenSize();
        const engine::Vec3 at = car().transform().position();
        const float aspect = screen.x / screen.y;
        return (camera.worldToViewport(at + engine::Vec3(1, 0, 0), aspect).x -
                camera.worldToViewport(at, aspect).x) *
               screen.x;
    }
};

TEST(Touchpad, FollowingTheCarGoesAsFarAsTheFingerAndStaysThere) {
    FollowFixture f;
    for (const float dx : {60.0f, -150.0f}) {
        SCOPED_TRACE(dx);
        // Start and scale are taken again for each drag, because the second one begins where the
        // first left the car and the scale depends on the view from there.
        const float from = f.car().transform().position().x;
        const float expected = dx / f.pixelsPerUnit();
        f.pad().OnDrag(f.drag(dx));
        f.runSeconds(0.5);  // well past the pad's hold-off: nothing dies away
        EXPECT_NEAR(f.car().transform().position().x - from, expected, 0.01f);
        // Once the car has arrived no push may be left over, or it would drift on past the
        // finger's place.
        EXPECT_EQ(f.player().xPos, 0.0f);
    }
}

TEST(Touchpad, FollowingKeepsTheLimitsAndTheBoundaryRules) {
    FollowFixture f;
    const float limit = f.player().xLimit;
    // Asks for far more than the road's width, so both the largest step per frame and the limit
    // come into play.
    f.pad().OnDrag(f.drag(5000));
    f.run(1);
    EXPECT_FLOAT_EQ(f.player().xPos, Touchpad::kFollowMaxStep) << "a flick is caught up in steps";
    for (int i = 0; i < 60; ++i) {
        f.pad().OnDrag(f.drag(20));  // still pushing against the side
        f.run(1);
        // Checked in every frame, so that even a brief overshoot shows up.
        ASSERT_LE(f.car().transform().position().x, limit);
    }
    EXPECT_FLOAT_EQ(f.car().transform().position().x, limit);
    EXPECT_LT(f.player().crashTimerAfterHittingBoundaries, PlayerController::kBoundaryTimerRest)
        << "pushing against the side counts as touching it";
    // The target waits at the limit: the way back starts with the finger's first move.
    f.pad().OnDrag(f.drag(-30));
    // If the surplus of the earlier drags had been stored, 30 pixels back would not be enough to
    // move the car off the limit.
    f.run(6);
    EXPECT_LT(f.car().transform().position().x, limit);
}

TEST(Touchpad, FollowingOnTheStartScreenLeavesTheSweepAlone) {
    RaceFixture f;
    f.startGameplay(2);
    Touchpad& pad = *Touchpad::instance.get();
    pad.steering = Touchpad::Steering::follow;
    // On the start screen the car sweeps from side to side by itself; these frames get that
    // movement going before the drag.
    f.run(20);
    engine::PointerEvent ev;
    ev.delta = {300, 0};
    pad.OnDrag(ev);
    const float sweep = f.player().xPos;
    f.run(1);
    EXPECT_NEAR(f.player().xPos, sweep, PlayerController::kHelpXPosSpeed * 2) << "the sweep's own";
    // The race starts where the car is, not where the finger went.
    const float x = f.car().transform().position().x;
    f.startRace();
    f.run(3);
    // The expected place is held to ±4, so a car that the sweep had taken further out is expected
    // at the edge. A remembered drag of 300 pixels would show up as a larger shift.
    EXPECT_NEAR(f.car().transform().position().x, glm::clamp(x, -4.0f, 4.0f), 0.3f);
}

}  // namespace
