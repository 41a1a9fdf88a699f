#pragma once
// The debug panel of --debug: a Dear ImGui window over the game with the frame's figures
// (frames per second, frame time, draw calls, triangles, live objects, allocations per frame),
// the time scale, and a slider for every float that game components offer through DebugTuning.
#include <SDL_events.h>

#include <array>
#include <cstdint>
#include <string>

#include "backend/FrameStats.h"

namespace engine {
class Engine;
}

namespace backend {

class Window;

class DebugPanel {
public:
    static constexpr float kMaxTimeScale = 3.0f;
    static constexpr std::size_t kFrameHistory = 120;  // frames the fps figure averages over

    explicit DebugPanel(const Window& window);
    ~DebugPanel();
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    bool init(std::string& error);
    // True when the panel takes the event (the pointer is over it, or it has the keyboard).
    bool handle(const SDL_Event& event);
    // `allocations`: heap allocations of the last frame, negative when not counted.
    void draw(engine::Engine& engine, const FrameStats& stats, double frameSeconds,
              long long allocations);

private:
    const Window& window_;
    bool ready_ = false;
    std::array<float, kFrameHistory> frameTimes_{};
    std::size_t next_ = 0;
};

}  // namespace backend
