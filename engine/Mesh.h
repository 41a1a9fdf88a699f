#pragma once
#include <cstdint>
#include <functional>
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

    std::size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    SubMesh subMesh(std::size_t i) const;

    // Axis-aligned box of the vertices; call after the last change of `vertices`.
    void recalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    std::size_t indexCount() const { return forgotten_ ? forgottenIndexCount_ : indices.size(); }
    std::size_t triangleCount() const { return indexCount() / 3; }

    // Appends another mesh moved by `transform` (normals turned with it), keeping its colours.
    void append(const Mesh& other, const Mat4& transform = Mat4(1.0f));

    // Puts the triangles lying wholly under y = `lowTop` last, nearest z first, so that a
    // renderer may stop before those a linear fog hides wholly (fogDrawCount). Call after the
    // last change of the lists (append drops the order); a mesh of several sub-meshes keeps
    // its order.
    void orderForFog(float lowTop);
    // How many of the first indices to draw, seen from `camera` (in this mesh's units) through
    // a linear fog that ends at `fogEnd`: whatever is left out lies wholly under the camera
    // and wholly beyond the fog's end, so it shows the fog's colour, as the sky under the
    // horizon does.
    std::size_t fogDrawCount(const Vec3& camera, float fogEnd) const;

    // `make` gives this very mesh again. Set before the mesh is handed to renderers.
    void remakeWith(Maker make) { remake_ = std::move(make); }
    // Lets the lists of a mesh that can be made again go; its counts, sub-meshes and bounds stay.
    void forgetLists() const;
    // Makes the lists again if they were let go.
    void remember() const;

private:
    // From index `first` on, the low triangles, nearest first, in steps of kStep: `nearZ[i]` is
    // the nearest z of step i's triangles, and so of every triangle after them. Empty: the mesh
    // has no such order.
    struct FogOrder {
        static constexpr std::size_t kStep = 64;  // triangles
        std::size_t first = 0;
        float lowTop = 0.0f;
        std::vector<float> nearZ;
    };
    Bounds bounds_;
    FogOrder fog_;
    Maker remake_;
    mutable bool forgotten_ = false;
    mutable std::size_t forgottenIndexCount_ = 0;
};

}  // namespace engine
