/*
 * Both tests need every axis to pass, so a gap on one axis means false.
 */
#include "race/ZelCollider.h"

bool ZelCollider::isCollidingWith(const ZelCollider& other) const {
    // Sizes 2 and 4 just touch at distance 3.
    return glm::all(glm::lessThanEqual(glm::abs(position - other.position),
                                       (boundSize + other.boundSize) * 0.5f));
}

bool ZelCollider::containsPoint(const engine::Vec3& point) const {
    return glm::all(glm::lessThanEqual(position - boundSize, point)) &&
           glm::all(glm::lessThanEqual(point, position + boundSize));
}
