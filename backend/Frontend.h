#pragma once
// What the turn of the loop plays through: where the player's events come from and where the
// picture and the sound go. This base is the null one of headless runs and tests: no events,
// no picture, no sound, the engine's own screen size, and a fixed frame clock (one game frame a
// turn). WindowFrontend is the real one.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"

union SDL_Event;

namespace engine {
class Engine;
}

namespace backend {

class Frontend {
public:
    virtual ~Frontend() = default;

    // The drawable's size in pixels; none: the engine's interface keeps its own screen size.
    virtual std::optional<glm::ivec2> screenSize() const { return std::nullopt; }
    // Drawable pixels per window unit, for mouse positions.
    virtual engine::Vec2 pixelScale() const { return engine::Vec2(1.0f); }
    // The next event of the player's; false when none is waiting.
    virtual bool nextEvent(SDL_Event& /*event*/) { return false; }
    // Idles up to `ms` until an event arrives (the paused loop).
    virtual void waitForEvent(int /*ms*/) {}
    // Per-turn chores of the devices (the pads' rumble patterns).
    virtual void beginTurn() {}

    // A real clock (someone watches); without one the game runs on the fixed frame clock.
    virtual bool realClock() const { return false; }
    // Seconds of the real clock; only read when realClock().
    virtual double clockSeconds() const { return 0.0; }
    // On the fixed clock, the real seconds of the game frame about to run: one frame interval,
    // or, for a replay, what that frame took in the recorded run. Asked once a frame.
    virtual double fixedFrameSeconds(double interval) { return interval; }
    virtual void sleep(double /*seconds*/) {}

    // Pictures are drawn at all; and at every turn, between game frames (a display with vsync).
    virtual bool draws() const { return false; }
    virtual bool drawsEveryTurn() const { return false; }
    // `alpha`: how far between physics steps; `allocations` of the last frame, negative when
    // not counted.
    virtual void draw(engine::Engine& /*engine*/, float /*alpha*/, bool /*paused*/,
                      double /*frameSeconds*/, long long /*allocations*/) {}
    // The picture just drawn: its size, and `count` of its rows from `first` (row 0 at the top)
    // as RGBA.
    virtual glm::ivec2 pictureSize() const { return {}; }
    virtual void readRows(int /*first*/, int /*count*/, std::uint8_t* /*rgba*/) const {}
    virtual void present() {}

    virtual void toggleFullscreen() {}
    // The sound holds while paused.
    virtual void setPaused(bool /*paused*/) {}
};

}  // namespace backend
