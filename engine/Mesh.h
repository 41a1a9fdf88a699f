#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec4 color{1.0f};  // multiplied with the material's colour and texture
    Vec2 uv{0.0f};     // (0, 0) is the texture's top-left pixel, v grows down its rows
};

// A range of the index list drawn with one material: a renderer's material i draws sub-mesh i
// (the last one again when it has more materials than sub-meshes).
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Triangle list geometry in local units. Immutable once handed to renderers, so many
// renderers may share one mesh.
class Mesh {
public:
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;  // empty: one sub-mesh of every index

    std::size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    SubMesh subMesh(std::size_t i) const;

    // Axis-aligned box of the vertices; call after the last change of `vertices`.
    void recalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    std::size_t triangleCount() const { return indices.size() / 3; }

    // Appends another mesh moved by `transform` (normals turned with it), keeping its colours.
    void append(const Mesh& other, const Mat4& transform = Mat4(1.0f));

private:
    Bounds bounds_;
};

}  // namespace engine
