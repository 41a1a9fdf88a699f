#pragma once
// Scripted input for headless runs and tests: one event per line, at a real time in seconds
// since the start, handed to the loop's one input entry point before the first frame that
// starts at or after that time, so the pause rules apply to it as to a player's input.
//
//     # comments and blank lines are skipped
//     0.5  down primary            a game action goes down: steer-left, steer-right,
//     2.0  up primary              primary, back, pause, up, down, next; and comes up again
//     3.0  pointer-down 0 540 600  pointer id, x, y in screen pixels (origin lower left)
//     3.1  pointer-move 0 700 600
//     3.2  pointer-up 0 700 600
//     4.0  tap StartButton         a finger's press and release at the centre of the named
//                                  control, once it is on screen with nothing over it (the
//                                  lines after it wait with it); refused with a log line when
//                                  it is not so within kTapWaitSeconds
//     5.0  steer -120 0.5          a finger's drag of -120 pixels from the screen's centre,
//                                  spread over 0.5 s, a move per frame
//     8.0  screenshot              a picture into the data folder, as the F12 key takes it
//     9.0  quit                    the run ends
#include <string>
#include <vector>

#include "backend/Finger.h"
#include "backend/InputCommand.h"
#include "backend/InputSource.h"

namespace app {

class InputScript : public backend::InputSource {
public:
    // How long a tap waits for its control (the boot's curtain is up for most of a second).
    static constexpr double kTapWaitSeconds = 3.0;

    // Reads a script; false with a one-line reason in `error` (naming the line) when it is bad.
    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& text, std::string& error);
    // Submits every event due by the engine's real time.
    void feed(backend::GameLoop& loop) override;
    bool finished() const { return next_ == events_.size() && !finger_.dragging(); }

private:
    enum class Verb { Input, Tap, Steer, Quit };
    struct Event {
        double time;
        int line;
        Verb verb;
        backend::InputCommand input;  // Input
        std::string control;          // Tap
        float dx;                     // Steer
        double seconds;               // Steer
    };
    // Taps now, or tells that it is to wait; gives up with a log line after the wait.
    bool tap(backend::GameLoop& loop, const Event& ev, double now);

    std::vector<Event> events_;
    std::size_t next_ = 0;
    double waitingSince_ = -1.0;  // real time the tap at next_ began to wait; -1: none waits
    backend::Finger finger_;
};

}  // namespace app
