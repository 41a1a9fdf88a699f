#pragma once
// A finger on the screen for input made in the process (script verbs, an in-process player):
// it presses, moves and lifts through GameLoop::submit as the window's touches do, so the pause
// rules and a recorder see it like any other input. A drag spread over time moves once a turn
// (once a game frame on the fixed clock) while feed() is called.
#include "backend/InputCommand.h"

namespace backend {

class GameLoop;

class Finger {
public:
    // The first touch's pointer id in the window, so a mouse held meanwhile is another pointer.
    static constexpr int kDefaultPointerId = 1;

    explicit Finger(int pointerId = kDefaultPointerId) : id_(pointerId) {}

    // Down, across and up, as a finger held on the screen (a press while down lifts first).
    void press(GameLoop& loop, const engine::Vec2& at);
    void moveTo(GameLoop& loop, const engine::Vec2& at);
    void lift(GameLoop& loop);
    bool down() const { return down_; }
    // A press and its release in the same frame: a quick tap.
    void tap(GameLoop& loop, const engine::Vec2& at);
    // A drag of `dx` pixels to the right from `from`, reaching its end `seconds` of real time
    // later and lifting there. A drag already under way is lifted where it is first.
    void drag(GameLoop& loop, const engine::Vec2& from, float dx, double seconds);
    // Carries a drag on by one move; call once a turn.
    void feed(GameLoop& loop);
    bool dragging() const { return dragging_; }

private:
    void send(GameLoop& loop, InputCommand::Kind kind, const engine::Vec2& at);

    int id_;
    bool down_ = false;
    bool dragging_ = false;
    engine::Vec2 from_{0.0f};
    engine::Vec2 at_{0.0f};
    float dx_ = 0.0f;
    double startedAt_ = 0.0;  // real time
    double seconds_ = 0.0;
};

}  // namespace backend
