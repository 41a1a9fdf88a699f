#pragma once
// Where a linear fog ends, whatever lies under the camera's eye shows nothing but the fog's
// colour, as the sky under the horizon does: a draw may stop before such triangles. The order
// puts a mesh's triangles lying wholly under a height last, nearest z first, and tells how far
// a draw must go.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Mesh.h"

namespace engine {

class FogOrder {
public:
    FogOrder() = default;  // an order that lets nothing go
    // Reorders the triangles of `indices` into `vertices` so that those wholly under y =
    // `lowTop` come last, nearest z first.
    FogOrder(const std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices,
             float lowTop);

    bool letsAnyGo() const { return !nearZ_.empty(); }
    // How many of the `indexCount` first indices to draw, seen from `camera` (in the mesh's
    // units) through a linear fog that ends at `fogEnd`: what is left out lies wholly under the
    // camera and wholly beyond the fog's end.
    std::size_t drawCount(std::size_t indexCount, const Vec3& camera, float fogEnd) const;

private:
    static constexpr std::size_t kStep = 64;  // triangles
    std::size_t first_ = 0;                   // where the low triangles begin
    float lowTop_ = 0.0f;
    // The nearest z of each step of kStep low triangles, and so of every triangle after it.
    std::vector<float> nearZ_;
};

}  // namespace engine
