#pragma once
// The input of a --replay run: the recorded commands, each submitted before the game frame it
// entered in the recorded run, and the recorded screen sizes set before theirs. Nothing else
// feeds the run (the command line refuses --script and --autopilot with --replay, and the
// replay runs headless, without a window's input).
#include <cstddef>

#include "app/Replay.h"
#include "backend/InputSource.h"

namespace app {

class ReplaySource : public backend::InputSource {
public:
    explicit ReplaySource(Replay replay) : replay_(std::move(replay)) {}
    const Replay& replay() const { return replay_; }
    void feed(backend::GameLoop& loop) override;

private:
    Replay replay_;
    std::size_t next_ = 0;
};

}  // namespace app
