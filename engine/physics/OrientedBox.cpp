/*
 * Builds turned boxes from transforms and decides whether two of them meet. overlaps() expresses
 * the second box in the first one's frame, then looks for an axis on which the distance between
 * centres exceeds the sum of both reaches; one such axis is enough to part them.
 */
#include "engine/physics/OrientedBox.h"

#include <cmath>

#include "engine/Transform.h"

namespace engine {

namespace {
// Keeps the nine edge-by-edge axes from reading as separating when two edges are parallel and
// their cross product is near zero.
constexpr float kParallelEpsilon = 1e-6f;
}  // namespace

OrientedBox OrientedBox::fromLocal(const Transform& t, const Vec3& localCenter, const Vec3& size) {
    OrientedBox box;
    box.center = Vec3(t.worldMatrix() * Vec4(localCenter, 1.0f));
    box.axes = glm::mat3_cast(t.rotation());
    box.halfExtents = glm::abs(size * t.lossyScale()) * 0.5f;
    return box;
}

Bounds OrientedBox::bounds() const {
    Vec3 e(0.0f);
    // Each half extent adds its reach along every world axis: a cube of half extent 1 turned 45
    // degrees about z reaches 0.707 + 0.707 = 1.414 on x.
    for (int axis = 0; axis < 3; ++axis) e += glm::abs(axes[axis]) * halfExtents[axis];
    return {center, e};
}

bool OrientedBox::overlaps(const OrientedBox& b) const {
    const OrientedBox& a = *this;
    const Vec3& ea = a.halfExtents;
    const Vec3& eb = b.halfExtents;
    // r[i][j]: b's axis j in a's frame.
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kParallelEpsilon;
        }
    const Vec3 d = b.center - a.center;
    const Vec3 t(glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2]));

    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        // Column j of r is b's axis j in a's frame, so this projects the centre distance onto it.
        const float dist = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(dist) > ra + eb[j]) return false;
    }
    // Axis a_i x b_j for each pair of edges.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The axis is perpendicular to a_i and b_j, so those two extents drop out. It is not
            // normalised, but distance and reaches carry the same factor.
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace engine
