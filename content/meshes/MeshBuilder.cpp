#include "content/meshes/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/Math.h"

namespace content {

namespace {
using engine::kTwoPi;
// Compared with the squared length of Newell's normal, which is twice the polygon's area: anything
// under about 5e-6 square units is dropped.
constexpr float kDegenerateArea = 1e-10f;

// Newell's normal: robust for any planar polygon, whatever its first corner.
Vec3 newellNormal(std::span<const Vec3> p) {
    Vec3 n(0.0f);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec3& a = p[i];
        const Vec3& b = p[(i + 1) % p.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}
}  // namespace

MeshBuilder::MeshBuilder(std::string name) {
    mesh_.name = std::move(name);
}

// Corners are not shared between polygons: each gets its own vertices with the polygon's normal,
// which gives flat shading and hard edges. The UV mapper sees positions after placement. The
// triangles fan out from the first corner, n - 2 of them for n corners, so the polygon should be
// convex.
void MeshBuilder::emit(std::span<const Vec3> pts, const Vec3& normal) {
    const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (const Vec3& p : pts) {
        engine::Vertex v;
        v.position = p;
        v.normal = normal;
        v.color = color_;
        v.uv = uvMapper_ ? uvMapper_(p, normal) : Vec2(0.0f);
        mesh_.vertices.push_back(v);
    }
    // Newell's normal follows the corners counter-clockwise about it (right-hand rule), which
    // is the order cross(b - a, c - a) agrees with.
    for (std::uint32_t i = 1; i + 1 < pts.size(); ++i) {
        mesh_.indices.push_back(base);
        mesh_.indices.push_back(base + i);
        mesh_.indices.push_back(base + i + 1);
    }
}

// Callers may give corners in either order. If the normal points against `outward`, the order is
// reversed along with it, so that winding and normal still agree. `outward` need not be unit
// length, as only its sign against the normal counts.
void MeshBuilder::orientAndEmit(std::vector<Vec3>& world, const Vec3& outward) {
    Vec3 n = newellNormal(world);
    if (glm::dot(n, n) < kDegenerateArea) return;
    if (glm::dot(n, outward) < 0.0f) {
        std::reverse(world.begin(), world.end());
        n = -n;
    }
    emit(world, glm::normalize(n));
}

std::vector<Vec3> MeshBuilder::placed(std::span<const Vec3> points) const {
    std::vector<Vec3> world;
    world.reserve(points.size());
    for (const Vec3& p : points) world.push_back(Vec3(transform_ * Vec4(p, 1.0f)));
    return world;
}

void MeshBuilder::faceToward(std::span<const Vec3> points, const Vec3& normalHint) {
    if (points.size() < 3) return;
    std::vector<Vec3> world = placed(points);
    // Normals go through the inverse transpose, which keeps them perpendicular under uneven
    // scaling. The transform must be invertible, so no axis may be scaled to 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform_)));
    orientAndEmit(world, normalMatrix * normalHint);
}

// `inside` is a local point behind the face, and outward is the direction from it to the face's
// centroid. It must lie off the face's plane; on it the test gives 0 and the corners stay in the
// order given.
void MeshBuilder::face(std::span<const Vec3> points, const Vec3& inside) {
    if (points.size() < 3) return;
    Vec3 centroid(0.0f);
    for (const Vec3& p : points) centroid += p;
    centroid /= static_cast<float>(points.size());
    // Outward is judged after placement, so a mirroring transform cannot turn faces inside out.
    std::vector<Vec3> world = placed(points);
    const Vec3 wc = Vec3(transform_ * Vec4(centroid, 1.0f));
    const Vec3 wi = Vec3(transform_ * Vec4(inside, 1.0f));
    orientAndEmit(world, wc - wi);
}

// Corners 0 to 3 go round the lo.z side and 4 to 7 round the hi.z side in the same order. The
// winding in the table does not matter, since face orients each quad away from the centre.
void MeshBuilder::box(const Vec3& lo, const Vec3& hi) {
    const Vec3 c = (lo + hi) * 0.5f;
    const std::array<Vec3, 8> k{Vec3{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                                {lo.x, hi.y, lo.z},     {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                                {hi.x, hi.y, hi.z},     {lo.x, hi.y, hi.z}};
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}};
    for (const auto& f : faces) {
        const std::array<Vec3, 4> q{k[f[0]], k[f[1]], k[f[2]], k[f[3]]};
        face(q, c);
    }
}

// The profile is a side view, its x running along z and its y up, and the two flanks mirror each
// other about x = 0. Half widths of 1 at y = 0 and 0.6 at y = 2 give 0.8 at y = 1; heights beyond
// the range keep the nearer end's width. The average of the corners serves as the inside point, so
// it must lie on the inner side of every edge, as it does for a convex profile.
void MeshBuilder::taperedPrism(std::span<const Vec2> profile, float hwLow, float hwHigh, float yLow,
                               float yHigh) {
    const auto halfWidth = [&](float y) {
        const float t = yHigh > yLow ? glm::clamp((y - yLow) / (yHigh - yLow), 0.0f, 1.0f) : 0.0f;
        return glm::mix(hwLow, hwHigh, t);
    };
    Vec2 mid(0.0f);
    for (const Vec2& p : profile) mid += p;
    mid /= static_cast<float>(profile.size());
    const Vec3 inside(0.0f, mid.y, mid.x);
    std::vector<Vec3> left, right;
    for (const Vec2& p : profile) {
        left.push_back({-halfWidth(p.y), p.y, p.x});
        right.push_back({halfWidth(p.y), p.y, p.x});
    }
    face(left, inside);
    face(right, inside);
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const std::size_t j = (i + 1) % profile.size();
        const std::array<Vec3, 4> q{left[i], right[i], right[j], left[j]};
        face(q, inside);
    }
}

// `base` is the centre of the lower ring and `turn` is in radians. With 4 sides and no turn the
// corners lie on the x and z axes; a turn of pi / 4 sets the flat sides square to them. An r1 of 0
// makes a cone.
void MeshBuilder::frustum(const Vec3& base, float r0, float r1, float height, int sides,
                          float turn) {
    std::vector<Vec3> lower, upper;
    for (int i = 0; i < sides; ++i) {
        const float a = turn + kTwoPi * static_cast<float>(i) / static_cast<float>(sides);
        const Vec3 d(std::cos(a), 0.0f, std::sin(a));
        lower.push_back(base + d * r0);
        upper.push_back(base + d * r1 + Vec3(0.0f, height, 0.0f));
    }
    loft(lower, upper);
}

// Joins corner i of one ring to corner i of the other, so both need the same count and order, and
// neither may be empty.
void MeshBuilder::loft(std::span<const Vec3> lower, std::span<const Vec3> upper) {
    Vec3 c(0.0f);
    for (const Vec3& p : lower) c += p;
    for (const Vec3& p : upper) c += p;
    c /= static_cast<float>(lower.size() + upper.size());
    const std::size_t n = lower.size();
    face(lower, c);
    // A loft to a point: the top collapses, so only its sides are faces.
    const bool apex = glm::distance(upper[0], upper[n / 2]) < 1e-5f;
    if (!apex) face(upper, c);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        if (apex) {
            const std::array<Vec3, 3> t{lower[i], lower[j], upper[i]};
            face(t, c);
        } else {
            const std::array<Vec3, 4> q{lower[i], lower[j], upper[j], upper[i]};
            face(q, c);
        }
    }
}

// Starts from an octahedron and splits every triangle in four per level, 8 * 4^detail in all: 128
// at detail 2. Normalizing the midpoints pushes them out to the unit sphere; without it the shape
// would stay an octahedron. The radii are applied at the end, so they may differ per axis.
void MeshBuilder::ball(const Vec3& center, const Vec3& radii, int detail) {
    std::vector<std::array<Vec3, 3>> tris;
    const Vec3 px{1, 0, 0}, nx{-1, 0, 0}, py{0, 1, 0}, ny{0, -1, 0}, pz{0, 0, 1}, nz{0, 0, -1};
    tris = {{py, px, pz}, {py, pz, nx}, {py, nx, nz}, {py, nz, px},
            {ny, pz, px}, {ny, nx, pz}, {ny, nz, nx}, {ny, px, nz}};
    for (int d = 0; d < detail; ++d) {
        std::vector<std::array<Vec3, 3>> next;
        for (const auto& t : tris) {
            const Vec3 a = glm::normalize(t[0] + t[1]);
            const Vec3 b = glm::normalize(t[1] + t[2]);
            const Vec3 cc = glm::normalize(t[2] + t[0]);
            next.push_back({t[0], a, cc});
            next.push_back({a, t[1], b});
            next.push_back({cc, b, t[2]});
            next.push_back({a, b, cc});
        }
        tris = std::move(next);
    }
    for (const auto& t : tris) {
        const std::array<Vec3, 3> p{center + t[0] * radii, center + t[1] * radii,
                                    center + t[2] * radii};
        face(p, center);
    }
}

// Runs a box along its own z axis from a to b by putting a temporary frame on top of the current
// transform, which is restored afterwards.
void MeshBuilder::beam(const Vec3& a, const Vec3& b, float thickness) {
    const Vec3 d = b - a;
    const float length = glm::length(d);
    if (length <= 0.0f) return;
    const Vec3 z = d / length;
    // Near the vertical, the cross product with y would shrink towards zero and could not be
    // normalized, so x stands in for it.
    const Vec3 up = std::abs(z.y) > 0.99f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    const Vec3 x = glm::normalize(glm::cross(up, z));
    const Vec3 y = glm::cross(z, x);
    const Mat4 saved = transform_;
    transform_ = saved * Mat4(Vec4(x, 0), Vec4(y, 0), Vec4(z, 0), Vec4(a, 1));
    const float h = thickness * 0.5f;
    box({-h, -h, 0.0f}, {h, h, length});
    transform_ = saved;
}

engine::Mesh MeshBuilder::finish() {
    mesh_.recalculateBounds();
    // The lists grew by doubling; what a mesh keeps for its life is only what it holds.
    mesh_.vertices.shrink_to_fit();
    mesh_.indices.shrink_to_fit();
    engine::Mesh out = std::move(mesh_);
    // A moved-from mesh has no dependable contents, so a fresh one takes its place under the same
    // name. Colour, transform and UV mapper carry over to the next mesh.
    mesh_ = engine::Mesh{};
    mesh_.name = out.name;
    return out;
}

}  // namespace content
