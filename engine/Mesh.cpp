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
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (Vertex v : other.vertices) {
        v.position = Vec3(transform * Vec4(v.position, 1.0f));
        v.normal = glm::normalize(normalMatrix * v.normal);
        vertices.push_back(v);
    }
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
    recalculateBounds();
    fog_ = {};
}

void Mesh::orderForFog(float lowTop) {
    if (!subMeshes.empty()) return;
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
    fog_ = {};
    fog_.first = high.size();
    fog_.lowTop = lowTop;
    indices = std::move(high);
    for (std::size_t i = 0; i < low.size(); ++i) {
        if (i % FogOrder::kStep == 0) fog_.nearZ.push_back(low[i].nearZ);
        indices.insert(indices.end(), low[i].corner, low[i].corner + 3);
    }
}

std::size_t Mesh::fogDrawCount(const Vec3& camera, float fogEnd) const {
    if (fog_.nearZ.empty() || camera.y <= fog_.lowTop) return indexCount();
    // Beyond the fog's end in z alone is beyond it in distance too.
    const auto hidden = std::upper_bound(fog_.nearZ.begin(), fog_.nearZ.end(), camera.z + fogEnd);
    const auto steps = static_cast<std::size_t>(hidden - fog_.nearZ.begin());
    return std::min(indexCount(), fog_.first + steps * FogOrder::kStep * 3);
}

void Mesh::forgetLists() const {
    if (!remake_ || forgotten_) return;
    forgottenIndexCount_ = indices.size();
    forgotten_ = true;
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
