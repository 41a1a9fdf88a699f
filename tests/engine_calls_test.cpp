// Delayed calls by name, in game time.
#include <gtest/gtest.h>

#include "FrameClock.h"
#include "engine/Engine.h"

namespace {

constexpr float kStep = test::kPhysicsStep;
using test::runFor;

// Counts the calls of each of its methods by name.
class Callee : public engine::Component {
public:
    int spawned = 0;
    int honked = 0;

protected:
    // The names are registered while the component is created, so a test can call invoke() as soon
    // as addComponent() returns.
    void onCreate() override {
        registerMethod("Spawn", [this] { ++spawned; });
        registerMethod("Honk", [this] { ++honked; });
    }
};

TEST(Calls, OnceAfterItsDelayInGameTime) {
    engine::Engine e({1, {}, kStep});
    Callee& c = e.createObject("o").addComponent<Callee>();
    // At half speed the delay of 1.0 game seconds takes 2.0 real ones: 1.9 gives 0.95, too early,
    // and 2.1 gives 1.05.
    e.time().timeScale = 0.5f;
    c.invoke("Spawn", 1.0);
    EXPECT_TRUE(c.isInvoking("Spawn"));
    EXPECT_FALSE(c.isInvoking("Honk"));
    runFor(e, 1.9);  // 0.95 game seconds
    EXPECT_EQ(c.spawned, 0);
    runFor(e, 0.2);
    EXPECT_EQ(c.spawned, 1);
    EXPECT_FALSE(c.isInvoking("Spawn"));
    runFor(e, 5.0);
    EXPECT_EQ(c.spawned, 1);
}

TEST(Calls, CancelledByNameDoesNotRunAndOtherNamesStillDo) {
    engine::Engine e({1, {}, kStep});
    Callee& c = e.createObject("o").addComponent<Callee>();
    c.invoke("Spawn", 0.5);
    // "Spawn" now waits twice, once as a single call and once repeating. One cancel by name has to
    // drop both, and it comes at 0.1 s, before either is due.
    c.invokeRepeating("Spawn", 0.2, 0.2);
    c.invoke("Honk", 0.5);
    runFor(e, 0.1);
    c.cancelInvoke("Spawn");
    EXPECT_FALSE(c.isInvoking("Spawn"));
    EXPECT_TRUE(c.isInvoking("Honk"));
    runFor(e, 2.0);
    EXPECT_EQ(c.spawned, 0);
    EXPECT_EQ(c.honked, 1);

    c.invokeRepeating("Honk", 0.1, 0.1);
    runFor(e, 0.15);
    c.cancelInvoke();  // all of them
    runFor(e, 1.0);
    // One call from the first part and one at 0.1 s of the second; the next, due at 0.2 s, was
    // cancelled at 0.15 s.
    EXPECT_EQ(c.honked, 2);
    EXPECT_FALSE(c.isInvoking("Honk"));
}

TEST(Calls, RepeatingCallRunsAtItsPeriodInGameTime) {
    struct Case {
        float timeScale;
        double firstDelay;
        double period;
        int calls;  // in 10.2 real seconds
    };
    // In the last case calls fall at 0.005, 0.015 and so on to 10.195, which makes 1020. Several
    // are due within one frame, so a call run at most once a frame would come out far short.
    const Case cases[] = {
        {1.0f, 1.0, 0.5, 19},  // at 1.0, 1.5, ... 10.0
        {0.5f, 1.0, 0.5, 9},   // 5.1 game seconds: at 1.0 ... 5.0
        {0.0f, 0.5, 0.5, 0},
        {1.0f, 0.005, 0.01, 1020},  // shorter than a frame: several calls in one frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " period " << c.period);
        engine::Engine e({1, {}, kStep});
        Callee& callee = e.createObject("o").addComponent<Callee>();
        e.time().timeScale = c.timeScale;
        callee.invokeRepeating("Spawn", c.firstDelay, c.period);
        runFor(e, 10.2);
        EXPECT_EQ(callee.spawned, c.calls);
        // Holds at time scale 0 too: the call never comes due there but keeps waiting.
        EXPECT_TRUE(callee.isInvoking("Spawn"));
    }
}

TEST(Calls, ARepeatingCallThatCancelsItselfStops) {
    engine::Engine e({1, {}, kStep});
    Callee& c = e.createObject("o").addComponent<Callee>();
    c.registerMethod("Once", [&c] {
        ++c.honked;
        c.cancelInvoke("Once");
    });
    // At a period of 0.001 s more calls are already due in the frame of the first one. The cancel
    // from inside the call must drop those as well, or the count would pass 1.
    c.invokeRepeating("Once", 0.0, 0.001);
    runFor(e, 1.0);
    EXPECT_EQ(c.honked, 1);
    EXPECT_FALSE(c.isInvoking("Once"));
}

}  // namespace

// Calls that schedule the next one from inside a call, by names longer than a short string
// holds, while another call waits: each runs under its own name, however the stored names are
// reused.
class Relay : public engine::Component {
public:
    int first = 0, second = 0, waiting = 0;

protected:
    void onCreate() override {
        registerMethod("HandTheBatonToTheSecondRunner", [this] {
            ++first;
            invoke("SecondRunnerCarriesTheBatonHome", 0.1);
        });
        registerMethod("SecondRunnerCarriesTheBatonHome", [this] {
            ++second;
            // Ends the chain: the third run schedules nothing more.
            if (second < 3) invoke("HandTheBatonToTheSecondRunner", 0.1);
        });
        registerMethod("WaitsForTheWholeRelayToEnd", [this] { ++waiting; });
    }
};

// The first runner is due at 0.1, 0.3 and 0.5 s, the second at 0.2, 0.4 and 0.6 s. So at 0.5 s the
// counts are 3 and 2, with the second runner's last call and the one due at 0.55 s still waiting.
TEST(Calls, CallsMadeFromACallKeepTheirOwnLongNames) {
    engine::Engine e({1, {}, kStep});
    Relay& r = e.createObject("o").addComponent<Relay>();
    r.invoke("HandTheBatonToTheSecondRunner", 0.1);
    r.invoke("WaitsForTheWholeRelayToEnd", 0.55);
    runFor(e, 0.5);
    EXPECT_EQ(r.first, 3);
    EXPECT_EQ(r.second, 2);
    EXPECT_TRUE(r.isInvoking("SecondRunnerCarriesTheBatonHome"));
    EXPECT_TRUE(r.isInvoking("WaitsForTheWholeRelayToEnd"));
    runFor(e, 1.0);
    EXPECT_EQ(r.first, 3);
    EXPECT_EQ(r.second, 3);
    EXPECT_EQ(r.waiting, 1);
    EXPECT_FALSE(r.isInvoking("HandTheBatonToTheSecondRunner"));
}
