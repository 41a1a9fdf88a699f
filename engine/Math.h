#pragma once
// Space: +y up, +z ahead (away from the camera), +x to the player's right: a left-handed frame.
// Angles are in degrees. Euler angles (x, y, z) apply z first, then x, then y, about the
// parent's axes; a positive y angle turns +z toward +x (clockwise seen from above).
#include <concepts>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <numbers>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// A full turn in radians: kTwoPi for meshes, pictures and motion; kTwoPiOf<double> for phases
// that run for seconds (sound).
template <std::floating_point T>
inline constexpr T kTwoPiOf = T(2) * std::numbers::pi_v<T>;
inline constexpr float kTwoPi = kTwoPiOf<float>;

// Rotation of `degrees` about `axis`, turning the way the convention above says.
inline Quat angleAxis(float degrees, const Vec3& axis) {
    // glm turns counter-clockwise in a right-handed frame; in our left-handed frame the same
    // formula turns +z toward +x for a positive angle about +y, which is the convention.
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// Euler angles in degrees: z first, then x, then y.
inline Quat eulerToQuat(const Vec3& degrees) {
    return angleAxis(degrees.y, {0, 1, 0}) * angleAxis(degrees.x, {1, 0, 0}) *
           angleAxis(degrees.z, {0, 0, 1});
}

// The inverse of eulerToQuat, each angle in [0, 360).
Vec3 quatToEuler(const Quat& q);

// An axis-aligned box by centre and half extents.
struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};
    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    // The point of the box nearest to `p` (`p` itself when inside).
    Vec3 nearestTo(const Vec3& p) const { return glm::clamp(p, min(), max()); }
    bool intersects(const Bounds& o) const {
        return glm::all(glm::lessThanEqual(glm::abs(center - o.center), extents + o.extents));
    }
    static Bounds fromMinMax(const Vec3& lo, const Vec3& hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    // The box that holds this one after `m` moves, turns and scales it.
    Bounds transformed(const Mat4& m) const;
};

}  // namespace engine
