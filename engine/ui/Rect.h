#pragma once
#include "engine/Math.h"

namespace engine {

// An axis-aligned rectangle by its lower-left and upper-right corners.
struct Rect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(const Vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
