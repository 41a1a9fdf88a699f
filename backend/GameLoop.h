#pragma once
// The window loop's control of the game, without the window: it runs game frames when the
// FramePacer says so, hands pointer events and game actions to the engine, and pauses.
//
// Pausing (Escape, a pad's start button, focus loss, minimizing, going to the background)
// holds the whole loop: no game frame runs, so no game time passes; the sound holds too. While
// paused, Escape or start, a press of the pointer or the primary action resume it, and the game
// goes on from exactly where it was. Going to the background needs nothing flushed: the
// preferences and the settings are saved at every change.
#include <functional>

#include "backend/FramePacer.h"
#include "backend/InputMapper.h"

namespace engine {
class Engine;
}

namespace backend {

class GameLoop {
public:
    // What the window does itself.
    struct WindowRequests {
        bool toggleFullscreen = false;
        bool screenshot = false;
        bool quit = false;
    };

    GameLoop(engine::Engine& engine, int frameCap, double now);

    // Called with true when the loop pauses and false when it resumes (the sound device).
    std::function<void(bool paused)> onPauseChanged;

    void handle(const InputCommand& command, double now, WindowRequests& requests);
    // Runs a game frame when one is due; true when it did.
    bool step(double now);
    bool paused() const { return pacer_.paused(); }
    void pause();
    void resume(double now);
    // How far between physics steps to draw at `now`: the engine's fraction after the last game
    // frame, carried on by the real time since, at most a whole step.
    float drawAlpha(double now) const;
    // Seconds from `now` until the next game frame is due.
    double untilDue(double now) const { return pacer_.untilDue(now); }
    // Real seconds the last game frame covered.
    double lastFrameSeconds() const { return lastFrame_; }

private:
    engine::Engine& engine_;
    FramePacer pacer_;
    double lastFrame_ = 0.0;
};

}  // namespace backend
