/*
 * Feeds a recording's commands and screen sizes to the loop, each before the frame it was recorded
 * for.
 */
#include "app/ReplaySource.h"

#include "backend/GameLoop.h"
#include "engine/Engine.h"
#include "engine/ui/UiSystem.h"

namespace app {

void ReplaySource::feed(backend::GameLoop& loop) {
    engine::Engine& e = loop.engine();
    const std::uint64_t frame = e.time().frameCount + 1;
    const std::vector<Replay::Event>& events = replay_.events();
    // next_ moves past what was sent, so no event is sent twice.
    for (; next_ < events.size() && events[next_].frame <= frame; ++next_) {
        const Replay::Event& event = events[next_];
        if (event.resize)
            e.system<engine::UiSystem>().setScreenSize(event.screen);
        else
            loop.submit(event.command);
    }
}

}  // namespace app
