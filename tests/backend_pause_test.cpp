// The window loop's pause: focus loss, Escape and the background hold the whole game (no game
// time passes, no step runs, the sound holds) and it goes on exactly where it was.
#include <SDL_events.h>
#include <gtest/gtest.h>

#include "TestFrontend.h"
#include "backend/GameLoop.h"
#include "backend/InputMapper.h"
#include "engine/Engine.h"
#include "engine/GameActions.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr int kFrameCap = 60;
constexpr double kFrame = 1.0 / kFrameCap;

class StepCounter : public engine::Component {
public:
    int updates = 0;
    int physicsSteps = 0;
    int pausePresses = 0;  // frames that saw the game's pause action go down

protected:
    void onUpdate() override {
        ++updates;
        if (engine().system<engine::GameActions>().pressed(engine::GameAction::Pause))
            ++pausePresses;
    }
    void onPhysicsStep() override { ++physicsSteps; }
};

struct Loop {
    engine::Engine e{{1, {}, 0.02f}};
    StepCounter& counter = e.createObject("counter").addComponent<StepCounter>();
    test::TestFrontend frontend;
    backend::GameLoop loop{e, frontend, {.frameCap = kFrameCap}};

    // A display refresh: the clock moves on and the loop turns, running a frame when one is due.
    void refresh(double seconds = kFrame) {
        frontend.now += seconds;
        loop.turn();
    }
    // The event arrives and the loop turns at once, before the next frame is due.
    void send(const SDL_Event& event) {
        frontend.events.push_back(event);
        loop.turn();
    }
};

SDL_Event focusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

SDL_Event escape() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    return e;
}

SDL_Event leftClick(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 10;
    return e;
}

TEST(LoopPause, FocusLossHoldsGameTimeUntilAResumeAndTheGameGoesOnFromThere) {
    Loop l;
    for (int i = 0; i < 30; ++i) l.refresh();
    const double time = l.e.time().time;
    const std::uint64_t frames = l.e.time().frameCount;
    const int updates = l.counter.updates;
    const int steps = l.counter.physicsSteps;
    ASSERT_EQ(updates, 30);

    l.send(focusLost());
    EXPECT_TRUE(l.loop.paused());
    EXPECT_TRUE(l.frontend.soundHeld);
    for (int i = 0; i < 600; ++i) l.refresh();  // ten seconds away
    EXPECT_EQ(l.e.time().time, time);
    EXPECT_EQ(l.e.time().frameCount, frames);
    EXPECT_EQ(l.counter.updates, updates);
    EXPECT_EQ(l.counter.physicsSteps, steps);
    // Coming back does not resume by itself: the player is not thrown back into a race.
    SDL_Event gained{};
    gained.type = SDL_WINDOWEVENT;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    l.send(gained);
    l.send(focusLost());
    EXPECT_TRUE(l.loop.paused());

    // A click resumes; the click itself is not the game's.
    l.send(leftClick(SDL_MOUSEBUTTONDOWN));
    EXPECT_FALSE(l.loop.paused());
    EXPECT_FALSE(l.frontend.soundHeld);
    EXPECT_FALSE(
        l.e.system<engine::UiSystem>().isPointerDown(backend::InputMapper::kMousePointerId));
    l.send(leftClick(SDL_MOUSEBUTTONUP));
    l.refresh();
    // One frame's worth of time, not the ten seconds away.
    EXPECT_NEAR(l.e.time().time, time + kFrame, 1e-9);
    EXPECT_EQ(l.counter.updates, updates + 1);
    EXPECT_EQ(l.frontend.soundChanges, 2);
}

TEST(LoopPause, EscapeIsTheGamesPauseWhileTheBackgroundHoldsTheLoopAndAsksForTheMenu) {
    Loop l;
    for (int i = 0; i < 5; ++i) l.refresh();
    // Escape opens (and closes) the game's own menu: the loop runs on.
    const double time = l.e.time().time;
    l.send(escape());
    EXPECT_FALSE(l.loop.paused());
    l.refresh();
    EXPECT_GT(l.e.time().time, time);
    EXPECT_EQ(l.counter.pausePresses, 1);

    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    l.send(background);
    EXPECT_TRUE(l.loop.paused());
    EXPECT_TRUE(l.e.system<engine::GameActions>().pauseAsked());
    // Steering keys while held do not reach the game.
    SDL_Event left{};
    left.type = SDL_KEYDOWN;
    left.key.keysym.scancode = SDL_SCANCODE_LEFT;
    l.send(left);
    EXPECT_FALSE(l.e.system<engine::GameActions>().held(engine::GameAction::SteerLeft));
    l.send(background);  // still held: only the player resumes
    EXPECT_TRUE(l.loop.paused());
    // Escape resumes a held loop without closing the menu it asked for.
    l.send(escape());
    EXPECT_FALSE(l.loop.paused());
    l.refresh();
    EXPECT_EQ(l.counter.pausePresses, 1);
    EXPECT_EQ(l.frontend.soundChanges, 2);
}

}  // namespace
