#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};  // of length 1
    // Multiplied with the material's colour and texture; each channel 0..1, as the renderer
    // keeps it in a byte.
    Vec4 color{1.0f};
    Vec2 uv{0.0f};  // (0, 0) is the texture's top-left pixel, v grows down its rows
};

// A range of the index list drawn with one material: a renderer's material i draws sub-mesh i
// (the last one again when it has more materials than sub-meshes).
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Triangle list geometry in local units. Immutable once handed to renderers, so many
// renderers may share one mesh. A mesh that can be made again (remakeWith) lets its vertex and
// index lists go once a renderer has its copy: read them after remember() then.
class Mesh {
public:
    using Maker = std::function<Mesh()>;

    std::string name;
    mutable std::vector<Vertex> vertices;
    mutable std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;  // empty: one sub-mesh of every index
    // Set on a mesh of one sub-mesh that the camera looks down on: its triangles wholly under
    // this y may be left out where a linear fog hides them (FogOrder, made at upload).
    std::optional<float> fogLowTop;

    std::size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    SubMesh subMesh(std::size_t i) const;

    // Axis-aligned box of the vertices; call after the last change of `vertices`.
    void recalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    std::size_t indexCount() const { return forgotten_ ? forgottenIndexCount_ : indices.size(); }
    std::size_t triangleCount() const { return indexCount() / 3; }

    // Appends another mesh moved by `transform` (normals turned with it), keeping its colours.
    void append(const Mesh& other, const Mat4& transform = Mat4(1.0f));

    // `make` gives this very mesh again. Set before the mesh is handed to renderers.
    void remakeWith(Maker make) { remake_ = std::move(make); }
    // Lets the lists of a mesh that can be made again go; its counts, sub-meshes and bounds stay.
    void forgetLists() const;
    // Makes the lists again if they were let go.
    void remember() const;

private:
    Bounds bounds_;
    Maker remake_;
    mutable bool forgotten_ = false;
    mutable std::size_t forgottenIndexCount_ = 0;
};

}  // namespace engine
