#include "engine/Math.h"

#include <cmath>

namespace engine {

namespace {
// Below this cosine of the pitch, y and z turn about one axis and only their sum is known.
constexpr double kGimbalCos = 1e-4;

float wrapDegrees(double radians) {
    double d = std::fmod(glm::degrees(radians), 360.0);
    if (d < 0.0) d += 360.0;
    // A tiny negative angle plus 360 rounds to 360 in float; the range is [0, 360).
    const float f = static_cast<float>(d);
    return f >= 360.0f ? 0.0f : f;
}
}  // namespace

Vec3 quatToEuler(const Quat& q) {
    // Rotation matrix of q = Ry * Rx * Rz; read the angles back from its entries. Double
    // precision keeps pitches close to +-90 degrees exact.
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q)));
    // m[col][row]; column 2 is (cos x sin y, -sin x, cos x cos y).
    const double cx = std::hypot(m[2][0], m[2][2]);
    const double x = std::atan2(-m[2][1], cx);
    double y, z;
    if (cx > kGimbalCos) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0;
    }
    return {wrapDegrees(x), wrapDegrees(y), wrapDegrees(z)};
}

Bounds Bounds::transformed(const Mat4& m) const {
    const Vec3 c = Vec3(m * Vec4(center, 1.0f));
    Vec3 e(0.0f);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * std::abs(extents[j]);
    return {c, e};
}

}  // namespace engine
