#pragma once
#include "engine/Math.h"

namespace engine {

// What a pointer handler hears. Positions are screen pixels, origin at the lower-left corner
// of the screen, y up.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};  // where this pointer went down
    // Drag events: the movement since this pointer's previous drag event (since the press for
    // the first one), so the deltas of one drag sum to the pointer's path. Zero otherwise.
    Vec2 delta{0.0f};
    bool dragging = false;  // a drag of this pointer has begun
};

}  // namespace engine
