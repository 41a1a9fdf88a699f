#pragma once
// The fixed frame clock of the engine's tests.
#include <cmath>

#include "engine/Engine.h"

namespace test {

inline constexpr double kFrameSeconds = 1.0 / 60.0;
inline constexpr float kPhysicsStep = 0.02f;

// Runs frames of `frame` real seconds for about `seconds`.
inline void runFor(engine::Engine& e, double seconds, double frame = kFrameSeconds) {
    const long frames = std::lround(seconds / frame);
    for (long i = 0; i < frames; ++i) e.runFrame(frame);
}

}  // namespace test
