#pragma once
// Scripted input for headless runs and tests: one event per line, at a real time in seconds
// since the start, delivered before the first frame that reaches that time.
//
//     # comments and blank lines are skipped
//     0.5  down primary            a game action goes down: steer-left, steer-right,
//     2.0  up primary              primary, back, pause; and comes up again
//     3.0  pointer-down 0 540 600  pointer id, x, y in screen pixels (origin lower left)
//     3.1  pointer-move 0 700 600
//     3.2  pointer-up 0 700 600
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameActions.h"

namespace app {

class InputScript {
public:
    // Reads a script; false with a one-line reason in `error` (naming the line) when it is bad.
    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& text, std::string& error);
    // Delivers every event due by real time `now`.
    void deliver(engine::Engine& e, double now);
    bool finished() const { return next_ == events_.size(); }

private:
    enum class Kind { ActionDown, ActionUp, PointerDown, PointerMove, PointerUp };
    struct Event {
        double time;
        Kind kind;
        engine::GameAction action;
        int pointer;
        engine::Vec2 position;
    };
    std::vector<Event> events_;
    std::size_t next_ = 0;
};

}  // namespace app
