/*
 * Works on a mesh's vertex and index lists: their bounds, sub-mesh ranges, merging, and letting
 * them go. forgetLists() and remember() are a pair: the first frees both lists only when a maker
 * is set, the second calls that maker to fill them again.
 */
#include "engine/Mesh.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace engine {

void Mesh::recalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

SubMesh Mesh::subMesh(std::size_t i) const {
    if (subMeshes.empty()) return {0, static_cast<std::uint32_t>(indexCount())};
    return subMeshes[std::min(i, subMeshes.size() - 1)];
}

void Mesh::append(const Mesh& other, const Mat4& transform) {
    other.remember();
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals square to their surfaces under uneven scaling;
    // `transform` must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (Vertex v : other.vertices) {
        v.position = Vec3(transform * Vec4(v.position, 1.0f));
        v.normal = glm::normalize(normalMatrix * v.normal);
        vertices.push_back(v);
    }
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
    recalculateBounds();
}

void Mesh::forgetLists() const {
    if (!remake_ || forgotten_) return;
    // Taken before the lists are emptied, since indexCount() answers from it afterwards.
    forgottenIndexCount_ = indices.size();
    forgotten_ = true;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<Vertex>().swap(vertices);
    std::vector<std::uint32_t>().swap(indices);
}

void Mesh::remember() const {
    if (!forgotten_) return;
    Mesh again = remake_();
    vertices = std::move(again.vertices);
    indices = std::move(again.indices);
    forgotten_ = false;
}

}  // namespace engine
