/*
 * Builds the road of one segment as two meshes: a textured asphalt strip, and a vertex-coloured
 * mesh holding the lines, dashes, kerbs and shoulders. buildRoadSurface turns the length into
 * whole counts of rows, dashes and kerb blocks with wholeRepeats, and split gives the z bounds of
 * rows and blocks. The flat and wall helpers write quads in the builder's current colour, so
 * setColor has to come before the faces it is meant for.
 */
#include "content/meshes/RoadSegment.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/RoadLayout.h"
#include "content/textures/GroundTextures.h"

namespace content {

namespace {
constexpr float kMarkLift = 0.012f;  // paint above the asphalt, clear of depth fighting

// Rounds to the nearest whole count, and the pattern is stretched to fit: length 100 with period
// 12 gives 8 repeats of 12.5. The minimum of one keeps a very short segment from dividing by zero
// later.
int wholeRepeats(float length, float period) {
    return std::max(1, static_cast<int>(std::lround(length / period)));
}

// The z of the i-th of `count` even splits; the last one is the length itself, exactly.
float split(int i, int count, float length) {
    return i == count ? length : length * static_cast<float>(i) / static_cast<float>(count);
}

void flat(MeshBuilder& b, float x0, float x1, float y, float z0, float z1) {
    const std::array<Vec3, 4> q{Vec3(x0, y, z0), Vec3(x1, y, z0), Vec3(x1, y, z1), Vec3(x0, y, z1)};
    b.faceToward(q, {0.0f, 1.0f, 0.0f});
}

void wall(MeshBuilder& b, float x, float y0, float y1, float z0, float z1, float outward) {
    const std::array<Vec3, 4> q{Vec3(x, y0, z0), Vec3(x, y1, z0), Vec3(x, y1, z1), Vec3(x, y0, z1)};
    b.faceToward(q, {outward, 0.0f, 0.0f});
}
}  // namespace

std::vector<MeshLayer> buildRoadSurface(float length, const RoadStyle& style) {
    const int rows = wholeRepeats(length, kRowLength);

    MeshBuilder asphalt("asphalt");
    asphalt.setColor(style.asphaltTint);
    asphalt.setUvMapper(
        [](const Vec3& p, const Vec3&) { return Vec2(p.x, p.z) / kAsphaltTextureTile; });
    for (int i = 0; i < rows; ++i) {
        const float z0 = split(i, rows, length), z1 = split(i + 1, rows, length);
        flat(asphalt, -kAsphaltHalfWidth, kAsphaltHalfWidth, kRoadSurfaceY, z0, z1);
    }

    MeshBuilder marks("road marks");
    const float y = kRoadSurfaceY + kMarkLift;
    marks.setColor(style.line);
    for (int i = 0; i < rows; ++i) {
        const float z0 = split(i, rows, length), z1 = split(i + 1, rows, length);
        for (float s : {-1.0f, 1.0f})
            flat(marks, s * kEdgeLineX - kLineWidth * 0.5f, s * kEdgeLineX + kLineWidth * 0.5f, y,
                 z0, z1);
    }
    const int dashes = wholeRepeats(length, kDashPeriod);
    const float period = length / static_cast<float>(dashes);
    // A short segment shrinks the dash to half its period. Length 100 gives period 12.5 and a
    // first dash from z = 4 to 8.5; length 6 gives one dash from 1.5 to 4.5.
    const float dash = std::min(kDashLength, period * 0.5f);
    for (int i = 0; i < dashes; ++i) {
        // Centred in its period: no dash touches a segment's end.
        const float z0 = period * i + (period - dash) * 0.5f;
        for (float x : kLaneDividers)
            flat(marks, x - kLineWidth * 0.5f, x + kLineWidth * 0.5f, y, z0, z0 + dash);
    }
    const int blocks = wholeRepeats(length, kKerbBlock);
    for (int i = 0; i < blocks; ++i) {
        marks.setColor(i % 2 ? style.kerbB : style.kerbA);
        const float z0 = split(i, blocks, length), z1 = split(i + 1, blocks, length);
        for (float s : {-1.0f, 1.0f}) {
            const float inner = s * kAsphaltHalfWidth, outer = s * kKerbOuterX;
            // On the left inner is -5.5 and outer -5.9, so min and max put x0 below x1 on both
            // sides.
            flat(marks, std::min(inner, outer), std::max(inner, outer), kKerbTopY, z0, z1);
            wall(marks, inner, kRoadSurfaceY, kKerbTopY, z0, z1, -s);
            wall(marks, outer, kShoulderY, kKerbTopY, z0, z1, s);
        }
    }
    marks.setColor(style.shoulder);
    for (int i = 0; i < rows; ++i) {
        const float z0 = split(i, rows, length), z1 = split(i + 1, rows, length);
        for (float s : {-1.0f, 1.0f}) {
            flat(marks, std::min(s * kKerbOuterX, s * kPropClearance),
                 std::max(s * kKerbOuterX, s * kPropClearance), kShoulderY, z0, z1);
            // The skirt drops from the shoulder's edge to below the ground at y = 0, which closes
            // the gap there: the default depth of 0.6 reaches y = -0.54.
            wall(marks, s * kPropClearance, kShoulderY - style.skirtDepth, kShoulderY, z0, z1, s);
        }
    }

    std::vector<MeshLayer> layers;
    layers.push_back({"asphalt", std::make_shared<const engine::Mesh>(asphalt.finish()),
                      asphaltTexture(), LayerShading::Lit});
    // Glow applies to the whole mesh, so the shoulders in it become unlit together with the lines
    // and kerbs.
    layers.push_back({"road marks", std::make_shared<const engine::Mesh>(marks.finish()), nullptr,
                      style.glowingMarks ? LayerShading::Glow : LayerShading::Lit});
    return layers;
}

}  // namespace content
