#pragma once
#include <cstdint>

namespace engine {

// Game time runs at the time scale; real time does not. The frame step `deltaTime` is the real
// frame time, clamped to `maxFrameTime`, times the time scale. Physics steps are a fixed length
// of game time; each frame runs as many as the accumulated game time allows, at most
// `maxPhysicsStepsPerFrame`, so a time scale of 0.5 halves the physics steps per real second.
struct Time {
    static constexpr float kDefaultMaxFrameTime = 0.25f;
    static constexpr int kDefaultMaxPhysicsSteps = 8;
    // The engine's physics step when its owner names none; the game names its own.
    static constexpr float kDefaultPhysicsStep = 0.02f;

    double time = 0.0;       // game seconds since start
    double realtime = 0.0;   // real seconds since start, not affected by the time scale
    float deltaTime = 0.0f;  // game seconds of this frame
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = kDefaultPhysicsStep;  // the physics step's length in game time
    double fixedTime = 0.0;  // game time of the physics step that runs or ran last
    std::uint64_t frameCount = 0;
    std::uint64_t physicsStepCount = 0;
    float maxFrameTime = kDefaultMaxFrameTime;
    int maxPhysicsStepsPerFrame = kDefaultMaxPhysicsSteps;
    double physicsAccumulator = 0.0;  // game time not yet covered by physics steps

    // How far the frame is between the last physics step and the next, in [0, 1): the renderer
    // draws physics-moved objects at this fraction between their last two step placements.
    float physicsInterpolation() const {
        return fixedDeltaTime > 0 ? static_cast<float>(physicsAccumulator / fixedDeltaTime) : 0.0f;
    }
};

}  // namespace engine
