/*
 * Splits a mesh's triangles into high ones and ones lying wholly under a height, and writes the
 * index list back with the low ones last, sorted by nearest z. It keeps one z per step of low
 * triangles, and drawCount searches those to find how far a draw must reach.
 */
#include "engine/render/FogOrder.h"

#include <algorithm>
#include <limits>

namespace engine {

FogOrder::FogOrder(const std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices,
                   float lowTop)
    : lowTop_(lowTop) {
    struct Triangle {
        float nearZ;
        std::uint32_t corner[3];
    };
    std::vector<std::uint32_t> high;
    std::vector<Triangle> low;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Triangle t{std::numeric_limits<float>::max(), {indices[i], indices[i + 1], indices[i + 2]}};
        float top = -std::numeric_limits<float>::max();
        for (std::uint32_t c : t.corner) {
            // A triangle's nearest corner decides its place, so when nearZ is past the fog's end
            // the other two corners are too.
            t.nearZ = std::min(t.nearZ, vertices[c].position.z);
            top = std::max(top, vertices[c].position.y);
        }
        if (top < lowTop)
            low.push_back(t);
        else
            high.insert(high.end(), t.corner, t.corner + 3);
    }
    std::stable_sort(low.begin(), low.end(),
                     [](const Triangle& a, const Triangle& b) { return a.nearZ < b.nearZ; });
    first_ = high.size();
    indices = std::move(high);
    for (std::size_t i = 0; i < low.size(); ++i) {
        if (i % kStep == 0) nearZ_.push_back(low[i].nearZ);
        indices.insert(indices.end(), low[i].corner, low[i].corner + 3);
    }
}

std::size_t FogOrder::drawCount(std::size_t indexCount, const Vec3& camera, float fogEnd) const {
    if (nearZ_.empty() || camera.y <= lowTop_) return indexCount;
    // Beyond the fog's end in z alone is beyond it in distance too.
    const auto hidden = std::upper_bound(nearZ_.begin(), nearZ_.end(), camera.z + fogEnd);
    const auto steps = static_cast<std::size_t>(hidden - nearZ_.begin());
    // With 200 low triangles nearZ_ has 4 entries; if 2 are within reach, 2 * 64 * 3 = 384 indices
    // follow first_.
    return std::min(indexCount, first_ + steps * kStep * 3);
}

}  // namespace engine
