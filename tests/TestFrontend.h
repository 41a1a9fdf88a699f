#pragma once
// A frontend for driving the turn of the loop in tests: SDL events the test queues, a real
// clock the test moves by hand, and the sound's pause noted.
#include <SDL_events.h>

#include <deque>

#include "backend/Frontend.h"

namespace test {

class TestFrontend : public backend::Frontend {
public:
    std::deque<SDL_Event> events;
    double now = 0.0;
    bool soundHeld = false;
    int soundChanges = 0;
    glm::ivec2 screen{1080, 1920};

    std::optional<glm::ivec2> screenSize() const override { return screen; }

    bool nextEvent(SDL_Event& e) override {
        if (events.empty()) return false;
        e = events.front();
        events.pop_front();
        return true;
    }
    bool realClock() const override { return true; }
    double clockSeconds() const override { return now; }
    void setPaused(bool paused) override {
        soundHeld = paused;
        ++soundChanges;
    }
};

}  // namespace test
