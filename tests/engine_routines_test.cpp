// Timed routines: waits in game time, real time and frames; stopping, resuming, ending.
#include <gtest/gtest.h>

#include "FrameClock.h"
#include "engine/Engine.h"

namespace {

constexpr float kStep = test::kPhysicsStep;
constexpr double kFrame = test::kFrameSeconds;
using test::runFor;

// Writes a mark before, between and after its waits.
class Marks : public engine::Component {
public:
    std::vector<std::string> marks;
    // The waits are taken by value, so they are kept in the coroutine's own frame; references to
    // the callers' temporaries would be dead by the time the body runs.
    engine::Routine twoWaits(engine::Wait first, engine::Wait second) {
        marks.push_back("begin");
        co_await first;
        marks.push_back("middle");
        co_await second;
        marks.push_back("end");
    }
    // Has no end of its own: it goes on until it is stopped or its owner goes. The frame number in
    // each mark shows when it was resumed.
    engine::Routine everyFrame() {
        for (;;) {
            marks.push_back(std::to_string(gameObject().engine().time().frameCount));
            co_await engine::nextFrame();
        }
    }
};

using Marked = std::vector<std::string>;

TEST(Routines, StartingRunsUpToTheFirstWaitAndGameSecondsWaitInGameTime) {
    engine::Engine e({1, {}, kStep});
    Marks& m = e.createObject("o").addComponent<Marks>();
    engine::Routine r = m.twoWaits(engine::waitSeconds(1.0), engine::waitSeconds(0.5));
    EXPECT_TRUE(m.marks.empty()) << "making a routine ran it";
    m.startRoutine(r);
    // The part before the first wait runs inside startRoutine itself, without a frame.
    EXPECT_EQ(m.marks, Marked{"begin"});
    EXPECT_TRUE(r.running());
    runFor(e, 0.9);
    EXPECT_EQ(m.marks, Marked{"begin"});
    // Brings the total to 1.1 s, past the 1 s wait. The second wait ends near 1.5 s, which the
    // next 0.5 s passes at 1.6 s; the margins keep the exact frame from mattering.
    runFor(e, 0.2);
    EXPECT_EQ(m.marks, (Marked{"begin", "middle"}));
    runFor(e, 0.5);
    EXPECT_EQ(m.marks, (Marked{"begin", "middle", "end"}));
    EXPECT_TRUE(r.done());
    EXPECT_FALSE(r.running());
}

TEST(Routines, StoppedMidWaitAndStartedAgainItContinuesRightAfterThatWait) {
    engine::Engine e({1, {}, kStep});
    Marks& m = e.createObject("o").addComponent<Marks>();
    engine::Routine r = m.twoWaits(engine::waitSeconds(1.0), engine::waitSeconds(1.0));
    m.startRoutine(r);
    runFor(e, 0.5);
    m.stopRoutine(r);
    EXPECT_FALSE(r.running());
    runFor(e, 3.0);
    EXPECT_EQ(m.marks, Marked{"begin"}) << "a stopped routine went on";

    // The half second still owed is not waited for: the call goes straight on to "middle". The
    // second wait then counts its full second from here, so 0.9 s is too short and 1.1 s is
    // enough.
    m.startRoutine(r);
    EXPECT_EQ(m.marks, (Marked{"begin", "middle"}));
    runFor(e, 0.9);
    EXPECT_EQ(m.marks, (Marked{"begin", "middle"}));
    runFor(e, 0.2);
    EXPECT_EQ(m.marks, (Marked{"begin", "middle", "end"}));
}

TEST(Routines, StartingAnEndedOrRunningRoutineDoesNothing) {
    engine::Engine e({1, {}, kStep});
    Marks& m = e.createObject("o").addComponent<Marks>();
    engine::Routine r = m.twoWaits(engine::nextFrame(), engine::nextFrame());
    m.startRoutine(r);
    // If this second start resumed the routine, it would skip the first wait and write "middle" at
    // once.
    m.startRoutine(r);
    EXPECT_EQ(m.marks, Marked{"begin"});
    e.runFrame(kFrame);
    e.runFrame(kFrame);
    ASSERT_TRUE(r.done());
    m.startRoutine(r);
    e.runFrame(kFrame);
    EXPECT_EQ(m.marks, (Marked{"begin", "middle", "end"}));
}

TEST(Routines, NextFrameResumesInEachFollowingFrameOnce) {
    engine::Engine e({1, {}, kStep});
    Marks& m = e.createObject("o").addComponent<Marks>();
    // Moves the frame count to 1 first. The start then writes "1" by itself, and the three frames
    // after it write "2" to "4".
    e.runFrame(kFrame);
    // The returned handle is not kept, so the started routine has to live on without it.
    m.startRoutine(m.everyFrame());
    for (int i = 0; i < 3; ++i) e.runFrame(kFrame);
    EXPECT_EQ(m.marks, (Marked{"1", "2", "3", "4"}));
}

TEST(Routines, AtTimeScaleZeroRealSecondsPassAndGameSecondsDoNot) {
    engine::Engine e({1, {}, kStep});
    Marks& game = e.createObject("game").addComponent<Marks>();
    Marks& real = e.createObject("real").addComponent<Marks>();
    e.time().timeScale = 0.0f;
    game.startRoutine(game.twoWaits(engine::waitSeconds(0.5), engine::nextFrame()));
    real.startRoutine(real.twoWaits(engine::waitRealSeconds(0.5), engine::nextFrame()));
    runFor(e, 2.0);
    EXPECT_EQ(game.marks, Marked{"begin"});
    EXPECT_EQ(real.marks, (Marked{"begin", "middle", "end"}));
    // The two seconds at scale 0 counted for nothing, so the game wait still needs its whole 0.5
    // s, which the 0.6 s below covers.
    e.time().timeScale = 1.0f;
    runFor(e, 0.6);
    EXPECT_EQ(game.marks, (Marked{"begin", "middle", "end"}));
}

TEST(Routines, RoutinesEndWithTheirOwner) {
    engine::Engine e({1, {}, kStep});
    engine::GameObject& owner = e.createObject("owner");
    Marks& m = owner.addComponent<Marks>();
    engine::Routine r = m.twoWaits(engine::waitSeconds(0.5), engine::nextFrame());
    m.startRoutine(r);
    m.startRoutine(m.everyFrame());
    e.runFrame(kFrame);
    e.destroy(owner);
    // Checked before another frame runs: the routine must stop with the destroy call itself.
    EXPECT_FALSE(r.running());
    runFor(e, 1.0);  // a resumption now would write into freed memory
    EXPECT_FALSE(r.running());
    // Ended with its owner is not the same as finished: done() is only for a body that ran to its
    // end.
    EXPECT_FALSE(r.done());
    EXPECT_EQ(e.liveObjectCount(), 0u);
}

}  // namespace
