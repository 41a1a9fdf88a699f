#include "app/ReplayPlayer.h"

#include "backend/GameLoop.h"
#include "engine/Engine.h"
#include "engine/ui/UiSystem.h"

namespace app {

void ReplayPlayer::feed(backend::GameLoop& loop) {
    engine::Engine& e = loop.engine();
    const std::uint64_t frame = e.time().frameCount + 1;
    const std::vector<Replay::Event>& events = replay_.events();
    for (; nextEvent_ < events.size() && events[nextEvent_].frame <= frame; ++nextEvent_) {
        const Replay::Event& event = events[nextEvent_];
        if (event.resize)
            e.system<engine::UiSystem>().setScreenSize(event.screen);
        else
            loop.submit(event.command);
    }
    // The frame about to run is the recording's last; or the run is paused and nothing left can
    // resume it, since every later command waits for a frame that a pause never reaches.
    if (frame >= replay_.frames() || loop.paused()) loop.quit();
}

double ReplayPlayer::fixedFrameSeconds(double interval) {
    const std::vector<double>& steps = replay_.steps();
    // Each call uses up one recorded length.
    return nextStep_ < steps.size() ? steps[nextStep_++] : interval;
}

}  // namespace app
