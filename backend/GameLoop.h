#pragma once
// The turn of the loop, written once for every runner (window, offscreen, headless) and the
// tests. One turn:
//   1. the frontend's screen size reaches the interface and the input mapping
//   2. the frontend's events are mapped to input commands and submitted
//   3. every input source (script, in-process player) submits what is due
//   4. a game frame runs when one is due (at every turn on the fixed frame clock)
//   5. the picture is drawn (when a frame ran, or at every turn with vsync, or while paused),
//      the screenshots that are due are taken, and the picture is presented
//   6. the loop waits for the next turn (not on the fixed clock)
//
// submit() is the one entry point of input: every command is stamped with the game frame it
// enters and seen by onInput (a recorder's place) before the pause rules apply to it.
//
// Escape and a pad's start button are the game's pause action: its pause menu opens and closes
// with them while the loop runs on. Focus loss, minimizing and going to the background (or the
// page hidden) ask the game for its pause menu and hold the whole loop: no game frame runs, so
// no game time passes; the sound holds too. While held, Escape or start, a press of the
// pointer or the primary action resume it, and the game
// goes on from exactly where it was. A press that resumes is not the game's, and nor is its
// release; a release of a press the game took is delivered even while paused, so no pointer
// stays pressed across the pause. Going to the background needs nothing flushed: the
// preferences and the settings are saved at every change.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/FramePacer.h"
#include "backend/InputCommand.h"
#include "backend/InputMapper.h"

namespace engine {
class Engine;
}

namespace backend {

class Frontend;
class InputSource;

class GameLoop {
public:
    // A turn takes at least this long on a real clock, in case the driver ignores vsync.
    static constexpr double kMinTurnSeconds = 1.0 / 250.0;
    // While paused the loop wakes this often to redraw the veil and look for input.
    static constexpr int kPausedWaitMs = 50;
    static constexpr std::size_t kMaxPressedPointers = 16;

    struct Shot {
        double time;  // game time
        std::filesystem::path file;
    };
    struct Options {
        int frameCap = 60;
        std::optional<double> seconds{};  // the run ends after this much real time
        std::vector<Shot> screenshots{};
        std::filesystem::path dataDir{};  // where the screenshot key's pictures go
        // The calling thread's heap allocations so far, where counted.
        std::uint64_t (*allocations)() = nullptr;
        // Where nobody watches (offscreen), only the frames that make a screenshot are drawn.
        bool drawOnlyForScreenshots = false;
    };

    GameLoop(engine::Engine& engine, Frontend& frontend, Options options);

    // One turn; false, without doing anything, once the run is over (quit, or its seconds).
    bool turn();

    // The one entry point of input.
    void submit(InputCommand command);
    std::function<void(const InputCommand&)> onInput;
    // Called after every game frame (a trace's place).
    std::function<void()> onFrame;
    // Asked every turn, in the order added; a source must outlive the loop's use of it.
    void addSource(InputSource& source) { sources_.push_back(&source); }
    void quit() { quit_ = true; }

    engine::Engine& engine() { return engine_; }
    bool paused() const { return pacer_.paused(); }
    void pause();
    void resume();
    // Screenshots asked for whose game time the run did not reach.
    std::vector<Shot> untakenScreenshots() const;
    int failedScreenshots() const { return failedShots_; }
    // The real seconds the last game frame covered (a recorder's).
    double lastFrameSeconds() const { return lastFrame_; }

private:
    double now() const;
    bool runFrameIfDue();
    void drawAndPresent(bool screenshotAsked);
    bool screenshotDue() const;
    void takeScreenshot(const std::filesystem::path& file);
    void wait(double turnStart);
    bool pressedByGame(int pointerId) const;
    void forgetPress(int pointerId);
    // How far between physics steps to draw at `now`: the engine's fraction after the last
    // game frame, carried on by the real time since, at most a whole step.
    float drawAlpha(double now) const;

    engine::Engine& engine_;
    Frontend& frontend_;
    Options options_;
    InputMapper mapper_;
    double fixedNow_ = 0.0;
    FramePacer pacer_;
    std::vector<InputSource*> sources_;
    std::vector<int> pressed_;  // pointers whose press the game took and whose release it has not
    std::size_t nextShot_ = 0;
    int failedShots_ = 0;
    double lastFrame_ = 0.0;
    long long frameAllocations_ = -1;
    bool quit_ = false;
    bool screenshotAsked_ = false;
    bool fullscreenAsked_ = false;
};

}  // namespace backend
