#pragma once
// A box in world space that may be turned: the shape every collision volume becomes each step.
#include "engine/Math.h"

namespace engine {

class Transform;

struct OrientedBox {
    Vec3 center{0.0f};
    glm::mat3 axes{1.0f};  // the box's own axes as unit columns
    Vec3 halfExtents{0.0f};

    // A box of `size` around `localCenter` in the transform's own units. A negative size counts
    // as its absolute value. Scale is taken per axis before rotation, so a parent's non-uniform
    // scale under a turned child (a skew) is approximated by the child's own axes.
    static OrientedBox fromLocal(const Transform& t, const Vec3& localCenter, const Vec3& size);

    // The world axis-aligned box that holds this one.
    Bounds bounds() const;

    // Separating axis test on the 15 candidate axes; touching counts as overlapping.
    bool overlaps(const OrientedBox& other) const;
};

}  // namespace engine
