#pragma once
// The mesh toolkit of the scenery kits: the layers of one segment being built, and the shapes
// every place is made of (ground, water, props scattered along the sides, lines along the road,
// fences). Places build at x across the road, z from 0 to the segment's length.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "content/meshes/MeshBuilder.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace content {

using engine::kTwoPi;
inline constexpr float kSceneryFar = 220.0f;  // the ground reaches this far to each side
inline constexpr float kWaterAlpha = 0.78f;

// Height of the ground at signed x and t = z / length (0..1; the same at 0 and 1).
using HeightFn = std::function<float(float x, float t)>;
// Colour of a ground face from its middle and how upright its normal is (1 = flat).
using GroundPaint = std::function<Vec4(const Vec3& centre, float flatness)>;

float wave(float t, float cycles, float phase);
float ramp(float ax, float from, float width);
Vec4 rgb(float r, float g, float b);
// How many whole periods fit the length (at least one), so repeats meet the next segment's.
int wholeRepeats(float length, float period);

// The four layers of one segment's scenery, its length, its random numbers and its ground.
struct SceneryKitBuilder {
    SceneryKitBuilder(float len, std::uint64_t seed) : length(len), rng(seed) {}

    float length;
    engine::Random rng;
    MeshBuilder ground{"ground"}, props{"props"}, glow{"glow"}, water{"water"};
    HeightFn height = [](float, float) { return 0.0f; };

    float groundY(float x, float z) const { return height(x, z / length); }
    Vec3 at(float x, float z) const { return {x, groundY(x, z), z}; }
    int rows() const;
    float rowZ(int i) const;
    float rowT(int i) const;
};

// Ground on both sides from the shoulder out to `kSceneryFar`, through the columns |x| =
// `columns` (the first at the clearance line), lifted by the kit's height function.
void terrain(SceneryKitBuilder& k, std::vector<float> columns, const GroundPaint& paint);
// A sheet of water over |x| in [x0, x1] on the chosen sides, rows matching the ground's.
void waterSheet(SceneryKitBuilder& k, float x0, float x1, float y, const Vec4& colour,
                std::initializer_list<float> sides);
// Props along one side: every `gap` (jittered) a spot at |x| in [near, far], kept inside the
// segment by `margin`. `place` gets the ground point.
void scatter(SceneryKitBuilder& k, float side, float near, float far, float gapMin, float gapMax,
             float margin, const std::function<void(const Vec3&)>& place);
void bothSides(SceneryKitBuilder& k, float near, float far, float gapMin, float gapMax,
               float margin, const std::function<void(const Vec3&)>& place);
// Evenly spaced along z, centred in their spans: the n-th of `count` posts of a line.
float spaced(const SceneryKitBuilder& k, int i, int count);
// A wire or rail from z = 0 to z = length through posts, dipping between them; it meets the
// next segment's at the same height. `height` is over the ground, or over y = 0 on a deck.
void lineAlong(SceneryKitBuilder& k, MeshBuilder& b, float x, float height, float sag, float period,
               float thickness, bool onGround = true);
void fencePosts(SceneryKitBuilder& k, float x, float gap, const Vec4& wood);

}  // namespace content
