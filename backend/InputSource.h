#pragma once
// A source of input other than the window: a script, an in-process player, a replay. The turn
// of the loop asks each source once a turn, after the window's events and before the game
// frame, to hand what is due to GameLoop::submit.
namespace backend {

class GameLoop;

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void feed(GameLoop& loop) = 0;
};

}  // namespace backend
