#pragma once
// Builds flat-shaded low-poly meshes: every face gets its own vertices and its face normal, so
// the facets read crisply under one directional light. Faces are convex polygons; the caller
// names a point inside the solid and the builder turns each face outward from it, so a
// primitive can never come out inside-out. For every triangle (a, b, c) the builder emits,
// cross(b - a, c - a) points along the outward normal.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/Mesh.h"

namespace content {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

class MeshBuilder {
public:
    // Texture coordinates of a vertex from its final position and its face normal.
    using UvMapper = std::function<Vec2(const Vec3& position, const Vec3& normal)>;

    MeshBuilder() = default;
    explicit MeshBuilder(std::string name);

    // Placement of everything added next (positions in the builder's own frame go through it).
    void setTransform(const Mat4& m) { transform_ = m; }
    const Mat4& transform() const { return transform_; }
    void setColor(const Vec4& c) { color_ = c; }
    const Vec4& color() const { return color_; }
    // Null: every vertex gets uv (0, 0).
    void setUvMapper(UvMapper mapper) { uvMapper_ = std::move(mapper); }

    // A planar convex face, turned to face away from `inside` (both in the builder's frame).
    void face(std::span<const Vec3> points, const Vec3& inside);
    // A face seen from the side its normal hint points to (for open surfaces such as ground).
    void faceToward(std::span<const Vec3> points, const Vec3& normalHint);

    void box(const Vec3& min, const Vec3& max);
    // A profile in the (z, y) plane, convex, extruded across x. The half width runs linearly
    // from `halfWidthLow` at height `yLow` to `halfWidthHigh` at `yHigh`, so a cabin can lean in.
    void taperedPrism(std::span<const Vec2> profileZY, float halfWidthLow, float halfWidthHigh,
                      float yLow, float yHigh);
    // An upright n-sided solid from radius r0 at `base` to r1 at base + height (r1 0: a cone).
    void frustum(const Vec3& base, float r0, float r1, float height, int sides, float turn = 0.0f);
    // A solid between two horizontal polygons (convex, in x-z, same count): a general plinth.
    void loft(std::span<const Vec3> lower, std::span<const Vec3> upper);
    // A square-section bar from a to b (posts, cables, booms, leaves).
    void beam(const Vec3& a, const Vec3& b, float thickness);
    // A low-poly ball (octahedron split `detail` times, pushed out to the radius).
    void ball(const Vec3& center, const Vec3& radii, int detail);

    bool empty() const { return mesh_.vertices.empty(); }
    engine::Mesh& mesh() { return mesh_; }
    // The mesh with its bounds; the builder is left empty.
    engine::Mesh finish();

private:
    void emit(std::span<const Vec3> worldPoints, const Vec3& normal);
    void orientAndEmit(std::vector<Vec3>& worldPoints, const Vec3& outward);
    std::vector<Vec3> placed(std::span<const Vec3> points) const;

    engine::Mesh mesh_;
    Mat4 transform_{1.0f};
    Vec4 color_{1.0f};
    UvMapper uvMapper_;
};

}  // namespace content
