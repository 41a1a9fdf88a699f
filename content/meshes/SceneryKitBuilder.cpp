/*
 * Turns one segment's length, height function and random generator into ground, water, scattered
 * props and rails. A place sets k.height first, since terrain, at and groundY read it when called,
 * and faces already added do not follow a later change. Rows and spacings come from wholeRepeats,
 * which lets neighbouring segments meet. Terrain and scatter share k.rng, so the order of calls
 * affects where later props land.
 */
#include "content/meshes/SceneryKitBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/meshes/Props.h"
#include "content/meshes/RoadLayout.h"

namespace content {

namespace {
constexpr float kTerrainRow = 12.0f;  // ground rows along z
constexpr float kColourJitter = 0.06f;
}  // namespace

// cycles must be a whole number for the value at t = 1 to equal the one at t = 0; a fraction would
// leave a step in the ground between segments.
float wave(float t, float cycles, float phase) {
    return std::sin(kTwoPi * cycles * t + phase);
}
// The third argument is a width, not an end: ramp(ax, 12, 30) is 0 up to 12, 0.5 at 27 and 1 from
// 42. It must be above zero, as smoothstep divides by it.
float ramp(float ax, float from, float width) {
    return glm::smoothstep(from, from + width, ax);
}
Vec4 rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

int wholeRepeats(float length, float period) {
    return std::max(1, static_cast<int>(std::lround(length / period)));
}

int SceneryKitBuilder::rows() const {
    return wholeRepeats(length, kTerrainRow);
}
float SceneryKitBuilder::rowZ(int i) const {
    return i >= rows() ? length : length * static_cast<float>(i) / static_cast<float>(rows());
}
// The last row returns 0 instead of 1, so both ends evaluate the height with the same t and get
// identical values, free of the rounding in sin(2 pi).
float SceneryKitBuilder::rowT(int i) const {
    return i >= rows() ? 0.0f : static_cast<float>(i) / static_cast<float>(rows());
}

// The columns must rise strictly: two equal ones give triangles without area, whose normal cannot
// be normalised.
void terrain(SceneryKitBuilder& k, std::vector<float> columns, const GroundPaint& paint) {
    if (columns.empty() || columns.front() != kPropClearance)
        columns.insert(columns.begin(), kPropClearance);
    if (columns.back() < kSceneryFar) columns.push_back(kSceneryFar);
    for (float s : {-1.0f, 1.0f})
        for (int i = 0; i < k.rows(); ++i)
            for (std::size_t c = 0; c + 1 < columns.size(); ++c) {
                const float x0 = s * columns[c], x1 = s * columns[c + 1];
                const Vec3 a(x0, k.height(x0, k.rowT(i)), k.rowZ(i)),
                    b(x1, k.height(x1, k.rowT(i)), k.rowZ(i));
                const Vec3 d(x1, k.height(x1, k.rowT(i + 1)), k.rowZ(i + 1)),
                    e(x0, k.height(x0, k.rowT(i + 1)), k.rowZ(i + 1));
                // Split each cell along alternating diagonals, which keeps the facets lively.
                const bool flip = (i + static_cast<int>(c)) % 2 == 0;
                const std::array<std::array<Vec3, 3>, 2> tris =
                    flip ? std::array<std::array<Vec3, 3>, 2>{{{a, b, d}, {a, d, e}}}
                         : std::array<std::array<Vec3, 3>, 2>{{{a, b, e}, {b, d, e}}};
                for (const auto& t : tris) {
                    const Vec3 n = glm::normalize(glm::cross(t[1] - t[0], t[2] - t[0]));
                    // The cross product changes sign on the mirrored side, hence the absolute
                    // value for the flatness.
                    k.ground.setColor(props::vary(paint((t[0] + t[1] + t[2]) / 3.0f, std::abs(n.y)),
                                                  k.rng, kColourJitter));
                    k.ground.faceToward(t, {0.0f, 1.0f, 0.0f});
                }
            }
}

void waterSheet(SceneryKitBuilder& k, float x0, float x1, float y, const Vec4& colour,
                std::initializer_list<float> sides) {
    k.water.setColor({colour.x, colour.y, colour.z, kWaterAlpha});
    for (float s : sides)
        for (int i = 0; i < k.rows(); ++i) {
            const std::array<Vec3, 4> q{Vec3(s * x0, y, k.rowZ(i)), Vec3(s * x1, y, k.rowZ(i)),
                                        Vec3(s * x1, y, k.rowZ(i + 1)),
                                        Vec3(s * x0, y, k.rowZ(i + 1))};
            k.water.faceToward(q, {0.0f, 1.0f, 0.0f});
        }
}

void scatter(SceneryKitBuilder& k, float side, float near, float far, float gapMin, float gapMax,
             float margin, const std::function<void(const Vec3&)>& place) {
    // gapMin must be above zero for z to advance. With length 100, margin 5 and gapMax 14 the
    // first spot lies between 5 and 19; a segment shorter than twice the margin gets none.
    for (float z = margin + k.rng.range(0.0f, gapMax); z < k.length - margin;
         z += k.rng.range(gapMin, gapMax)) {
        const float x = side * k.rng.range(near, far);
        place(k.at(x, z));
    }
}

void bothSides(SceneryKitBuilder& k, float near, float far, float gapMin, float gapMax,
               float margin, const std::function<void(const Vec3&)>& place) {
    for (float s : {-1.0f, 1.0f}) scatter(k, s, near, far, gapMin, gapMax, margin, place);
}

float spaced(const SceneryKitBuilder& k, int i, int count) {
    return k.length * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
}

void lineAlong(SceneryKitBuilder& k, MeshBuilder& b, float x, float height, float sag, float period,
               float thickness, bool onGround) {
    const int spans = wholeRepeats(k.length, period);
    const int pieces = 4;
    for (int i = 0; i < spans * pieces; ++i) {
        const float z0 = k.length * i / (spans * pieces),
                    z1 = k.length * (i + 1) / (spans * pieces);
        const auto y = [&](float z) {
            // The half shift puts u = 0 at the posts placed by spaced and u = 0.5 at both segment
            // ends. Height 6.6 with sag 0.8 gives 6.6 at a post and 5.8 midway.
            const float u = std::fmod(z / (k.length / spans) + 0.5f, 1.0f);
            return (onGround ? k.groundY(x, z) : 0.0f) + height - sag * 4.0f * u * (1.0f - u);
        };
        b.beam({x, y(z0), z0}, {x, y(z1), z1}, thickness);
    }
}

void fencePosts(SceneryKitBuilder& k, float x, float gap, const Vec4& wood) {
    k.props.setColor(wood);
    const int posts = wholeRepeats(k.length, gap);
    for (int i = 0; i < posts; ++i) {
        const Vec3 p = k.at(x, spaced(k, i, posts));
        k.props.beam(p, p + Vec3(0, 1.2f, 0), 0.16f);
    }
    for (float h : {0.55f, 1.0f}) lineAlong(k, k.props, x, h, 0.0f, gap, 0.1f);
}

}  // namespace content
