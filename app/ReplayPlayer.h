#pragma once
// A --replay run's input and clock: the recorded commands, each submitted before the game frame
// it entered in the recorded run, the recorded screen sizes set before theirs, and each frame's
// recorded real seconds when a window's clock timed the run. The run ends after the recorded
// frames, or as soon as it is paused with nothing due that could resume it. Nothing else feeds
// it: the command line refuses --script and --autopilot with --replay, and the replay runs
// headless, with no window's input.
#include <cstddef>

#include "app/Replay.h"
#include "backend/Frontend.h"
#include "backend/InputSource.h"

namespace app {

class ReplayPlayer : public backend::Frontend, public backend::InputSource {
public:
    explicit ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}
    const Replay& replay() const { return replay_; }

    void feed(backend::GameLoop& loop) override;
    double fixedFrameSeconds(double interval) override;

private:
    Replay replay_;
    std::size_t nextEvent_ = 0;
    std::size_t nextStep_ = 0;
};

}  // namespace app
