/*
 * Turns a road index into the scenery, the fog and ground settings and the road surface of one
 * segment. The index is clamped and picks a row of the table in kits(); buildRoadScenery seeds a
 * SceneryKitBuilder from it, runs the row's place function and wraps the filled builders as
 * layers, while buildRoadSegment passes on the same row's road style. A place function sets its
 * height function before terrain and placements read it. Its random draws form one sequence, so
 * adding or moving a draw changes what follows. Whole wave cycles and whole counts along z let
 * segments join.
 */
#include "content/meshes/SceneryKitCatalogue.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/Props.h"
#include "content/meshes/RoadLayout.h"
#include "content/meshes/SceneryKitBuilder.h"

namespace content {

namespace {
using namespace props;

// The road index is added to this, so a road has its own fixed random sequence and the same index
// and length repeat the same scenery.
constexpr std::uint64_t kSeedBase = 0x5EED0000ULL;

// ---------------------------------------------------------------------------------------------
// The places.

void countryside(SceneryKitBuilder& k) {
    // Random phases shift the two waves, so the hills get their own places along the road while
    // the whole cycles keep both ends equal.
    const float p1 = k.rng.range(0.0f, kTwoPi), p2 = k.rng.range(0.0f, kTwoPi);
    // k.height outlives the locals here, so the phases are captured by value. The ground is flat
    // to |x| = 12 and the hills reach full size at 42, between -1.5 and 11.5 high; past 60 a
    // steady slope adds 0.05 per unit, 8 at |x| = 220. The x term in the phases bends the hills so
    // that they do not run straight across.
    k.height = [=](float x, float t) {
        const float ax = std::abs(x);
        return ramp(ax, 12.0f, 30.0f) *
                   (5.0f + 4.0f * wave(t, 2, p1 + x * 0.03f) + 2.5f * wave(t, 3, p2 - x * 0.05f)) +
               0.05f * std::max(0.0f, ax - 60.0f);
    };
    const std::array<Vec4, 5> fields{rgb(0.36f, 0.62f, 0.25f), rgb(0.5f, 0.7f, 0.28f),
                                     rgb(0.78f, 0.72f, 0.35f), rgb(0.3f, 0.52f, 0.22f),
                                     rgb(0.55f, 0.45f, 0.28f)};
    terrain(k, {10, 16, 24, 34, 46, 60, 80, 110, 150}, [&](const Vec3& c, float) {
        // A patchwork of fields: blocks 22 wide and a fifth of the segment long.
        const int fx = static_cast<int>(std::floor(c.x / 22.0f)),
                  fz = static_cast<int>(std::floor(c.z / (k.length / 5.0f)));
        // In C++ % keeps the sign, so adding 5 brings a negative remainder back into range: fx =
        // -1 with fz = 0 gives -7 % 5 = -2, then index 3. Five blocks along z shift the sum by 15,
        // a multiple of 5, so the pattern carries on into the next segment.
        return fields[static_cast<std::size_t>(((fx * 7 + fz * 3) % 5 + 5) % 5)];
    });
    // At |x| = 8 the height function returns 0, so the posts stand on flat ground and the rails
    // run level.
    fencePosts(k, 8.0f, 4.0f, rgb(0.5f, 0.35f, 0.2f));
    fencePosts(k, -8.0f, 4.0f, rgb(0.5f, 0.35f, 0.2f));
    bothSides(k, 11.0f, 60.0f, 4.0f, 14.0f, 5.0f, [&](const Vec3& p) {
        // The height is drawn once and kept because the crown depends on it. The largest crown
        // value, 9 * 0.38 = 3.42, stays inside the margin of 5.
        const float h = k.rng.range(5.0f, 9.0f);
        roundTree(k.props, p, h, h * 0.38f, vary(rgb(0.25f, 0.5f, 0.18f), k.rng, 0.2f),
                  rgb(0.4f, 0.28f, 0.16f));
    });
    bothSides(k, 28.0f, 55.0f, 60.0f, 110.0f, 12.0f, [&](const Vec3& p) {
        house(k.props, p, {9.0f, 5.0f, 7.0f}, 3.5f, faceRoad(p.x), rgb(0.93f, 0.9f, 0.82f),
              rgb(0.55f, 0.22f, 0.15f));
    });
}

void seaside(SceneryKitBuilder& k) {
    // Left: a beach falling into the sea. Right: low grassy dunes.
    k.height = [](float x, float t) {
        // The beach drops 0.02 per unit from 7 out and 0.12 more from 9 out, capped at 4: at x =
        // -15 that is 0.16 + 0.72, so 0.88 below zero.
        if (x < 0.0f)
            return -std::min(4.0f, 0.12f * std::max(0.0f, -x - 9.0f) + 0.02f * (-x - 7.0f));
        return ramp(x, 10.0f, 20.0f) * (2.0f + 1.5f * wave(t, 3, x * 0.1f));
    };
    terrain(k, {9, 13, 18, 26, 40, 60, 90, 140}, [](const Vec3& c, float) {
        if (c.x < 0.0f) return c.y < -2.0f ? rgb(0.75f, 0.7f, 0.52f) : rgb(0.96f, 0.88f, 0.66f);
        return c.x < 14.0f ? rgb(0.92f, 0.85f, 0.62f) : rgb(0.55f, 0.68f, 0.35f);
    });
    // The sand passes the water level of -0.6 at |x| = 13 and lies at -0.74 where the sheet starts
    // at 14, so the sheet begins just past the shoreline. A change to the beach's slope or the
    // water level must move that start as well.
    waterSheet(k, 14.0f, kSceneryFar, -0.6f, rgb(0.1f, 0.55f, 0.75f), {-1.0f});
    bothSides(k, 11.5f, 15.0f, 9.0f, 16.0f, 5.0f, [&](const Vec3& p) {
        palm(k.props, k.rng, p, k.rng.range(6.0f, 9.0f), rgb(0.2f, 0.6f, 0.25f),
             rgb(0.6f, 0.45f, 0.28f));
    });
    // Parasols on the sand, huts on the dunes, boats on the water, a lighthouse on the point.
    const std::array<Vec4, 4> bright{rgb(0.95f, 0.3f, 0.3f), rgb(0.2f, 0.5f, 0.95f),
                                     rgb(1.0f, 0.85f, 0.2f), rgb(0.3f, 0.8f, 0.5f)};
    scatter(k, -1.0f, 9.0f, 13.0f, 10.0f, 20.0f, 3.0f, [&](const Vec3& p) {
        k.props.setColor(rgb(0.9f, 0.9f, 0.9f));
        k.props.beam(p, p + Vec3(0, 2.4f, 0), 0.1f);
        // The index has to stay below 4, so this relies on the whole-number range leaving out its
        // upper bound. The other colour picks from arrays count on the same.
        k.props.setColor(bright[static_cast<std::size_t>(k.rng.range(0, 4))]);
        // A top radius of 0 makes the frustum a cone, with its rim at 2.0 and its tip at 2.7, so
        // the pole of 2.4 ends inside it.
        k.props.frustum(p + Vec3(0, 2.0f, 0), 1.6f, 0.0f, 0.7f, 8);
    });
    scatter(k, 1.0f, 16.0f, 30.0f, 25.0f, 45.0f, 6.0f, [&](const Vec3& p) {
        house(k.props, p, {4.0f, 3.0f, 4.0f}, 1.5f, faceRoad(p.x),
              bright[static_cast<std::size_t>(k.rng.range(0, 4))], rgb(0.95f, 0.95f, 0.92f));
    });
    scatter(k, -1.0f, 25.0f, 120.0f, 30.0f, 60.0f, 8.0f, [&](const Vec3& p) {
        // p.y is the sea bed, as deep as -4, so the boat takes the water level given to waterSheet
        // instead.
        sailboat(k.props, Vec3(p.x, -0.6f, p.z), k.rng.range(4.0f, 7.0f), rgb(0.95f, 0.95f, 0.95f),
                 rgb(0.98f, 0.96f, 0.9f));
    });
    const Vec3 light = k.at(24.0f, k.length * 0.5f);
    // Six rings of height 3 stack up to 18. A ring's bottom radius equals the top radius of the
    // one below, 2.2 to 2.0, then 2.0 to 1.8, down to 1.0, which is also the radius of the lamp
    // placed at 18.
    for (int i = 0; i < 6; ++i) {
        k.props.setColor(i % 2 ? rgb(0.9f, 0.15f, 0.12f) : rgb(0.97f, 0.97f, 0.95f));
        k.props.frustum(light + Vec3(0, 3.0f * i, 0), 2.2f - 0.2f * i, 2.0f - 0.2f * i, 3.0f, 10);
    }
    k.glow.setColor(rgb(1.0f, 0.95f, 0.6f));
    k.glow.frustum(light + Vec3(0, 18.0f, 0), 1.0f, 1.0f, 1.6f, 8);
}

void desert(SceneryKitBuilder& k) {
    const float p = k.rng.range(0.0f, kTwoPi);
    // Both waves in the product have whole cycles, so their product repeats at the segment's ends
    // too. The dunes grow from nothing at |x| = 9 to full size at 23.
    k.height = [=](float x, float t) {
        const float ax = std::abs(x);
        return ramp(ax, 9.0f, 14.0f) *
               (1.5f + 2.5f * wave(t, 4, p + ax * 0.08f) * wave(t, 1, ax * 0.02f) + 0.02f * ax);
    };
    terrain(k, {10, 15, 22, 30, 42, 58, 80, 120, 170}, [](const Vec3& c, float flat) {
        // Flatness is the cosine of the slope, so a value below 0.93 means steeper than about 22
        // degrees. Such faces take the darker colour whatever their height.
        return flat < 0.93f ? rgb(0.86f, 0.64f, 0.4f)
                            : (c.y > 3.0f ? rgb(0.95f, 0.8f, 0.55f) : rgb(0.92f, 0.74f, 0.48f));
    });
    bothSides(k, 9.5f, 45.0f, 10.0f, 22.0f, 3.0f, [&](const Vec3& p) {
        cactus(k.props, k.rng, p, k.rng.range(3.0f, 6.5f),
               vary(rgb(0.3f, 0.55f, 0.3f), k.rng, 0.15f));
    });
    bothSides(k, 9.5f, 50.0f, 14.0f, 30.0f, 3.0f, [&](const Vec3& p) {
        rock(k.props, k.rng, p, k.rng.range(0.6f, 1.8f), rgb(0.7f, 0.42f, 0.28f));
    });
    // The margin of 30 is wider than the largest radius asked for, 26, which keeps the mesas from
    // reaching far into the next segment.
    bothSides(k, 60.0f, 130.0f, 45.0f, 80.0f, 30.0f, [&](const Vec3& p) {
        mesa(k.props, k.rng, p, k.rng.range(14.0f, 26.0f), k.rng.range(18.0f, 32.0f),
             rgb(0.78f, 0.4f, 0.25f), rgb(0.86f, 0.55f, 0.33f));
    });
    // Telegraph poles along the right side with their sagging wire.
    const int poles = wholeRepeats(k.length, 30.0f);
    k.props.setColor(rgb(0.38f, 0.27f, 0.18f));
    for (int i = 0; i < poles; ++i) {
        // spaced puts a pole in the middle of its span, which is where lineAlong has the wire at
        // full height.
        const Vec3 b = k.at(9.5f, spaced(k, i, poles));
        k.props.beam(b, b + Vec3(0, 7.0f, 0), 0.25f);
        k.props.beam(b + Vec3(-1.2f, 6.5f, 0), b + Vec3(1.2f, 6.5f, 0), 0.18f);
    }
    k.props.setColor(rgb(0.15f, 0.12f, 0.1f));
    // The period of 30 must match the one that counts the poles, or the wires would dip in the
    // wrong places. They hang at x = 8.5 and 10.5, within the crossbar's reach of 1.2 from the
    // pole, at 6.6 over the ground beside a pole and 5.8 midway.
    for (float dx : {-1.0f, 1.0f}) lineAlong(k, k.props, 9.5f + dx, 6.6f, 0.8f, 30.0f, 0.05f);
}

void snowyPines(SceneryKitBuilder& k) {
    const float p = k.rng.range(0.0f, kTwoPi);
    // Two slopes add up: rolling ground, 1 to 7 high from |x| = 34 on, and a rise of 30 spread
    // between 60 and 120.
    k.height = [=](float x, float t) {
        const float ax = std::abs(x);
        return ramp(ax, 9.0f, 25.0f) * (4.0f + 3.0f * wave(t, 2, p + x * 0.04f)) +
               ramp(ax, 60.0f, 60.0f) * 30.0f;
    };
    terrain(k, {9, 14, 22, 32, 45, 60, 80, 100, 130, 170}, [](const Vec3& c, float flat) {
        // The && binds before the ?:, so grey rock needs a face that is both steep and above 8;
        // the rest is snow.
        return flat < 0.8f && c.y > 8.0f ? rgb(0.55f, 0.58f, 0.65f) : rgb(0.94f, 0.96f, 1.0f);
    });
    bothSides(k, 11.0f, 60.0f, 2.0f, 6.0f, 4.5f, [&](const Vec3& p) {
        pine(k.props, p, k.rng.range(6.0f, 13.0f), vary(rgb(0.12f, 0.34f, 0.25f), k.rng, 0.2f),
             rgb(0.35f, 0.24f, 0.16f), true);
    });
    // The largest radius, 1.5, taken from the nearest spot at 8.6 leaves 7.1, just outside the
    // prop clearance of 7. Moving the range inward or growing the bushes would break that rule.
    bothSides(k, 8.6f, 9.6f, 3.0f, 7.0f, 1.5f, [&](const Vec3& p) {
        bush(k.props, p, k.rng.range(0.8f, 1.5f), rgb(0.97f, 0.98f, 1.0f));
    });
    // The nearest peak stands at 110, so with the largest radius of 45 its foot begins at 65,
    // behind the pines, which end at 60.
    bothSides(k, 110.0f, 170.0f, 50.0f, 90.0f, 35.0f, [&](const Vec3& p) {
        mountain(k.props, k.rng, p, k.rng.range(30.0f, 45.0f), k.rng.range(45.0f, 75.0f),
                 rgb(0.45f, 0.48f, 0.56f), rgb(0.97f, 0.98f, 1.0f), 0.55f);
    });
}

void autumnForest(SceneryKitBuilder& k) {
    const float p = k.rng.range(0.0f, kTwoPi);
    // The floor is flat to |x| = 10 and lies between 0 and 4 from 30 on, so it does not sink below
    // the level of the verge.
    k.height = [=](float x, float t) {
        return ramp(std::abs(x), 10.0f, 20.0f) * (2.0f + 2.0f * wave(t, 3, p + x * 0.05f));
    };
    // The leaf stripes come from a slanted sum that repeats after 2: at x = 10, z = 10 it is 3 +
    // 1.7 = 4.7, which leaves 0.7 and picks the first of the two browns.
    terrain(k, {9, 14, 22, 32, 46, 64, 90, 130}, [](const Vec3& c, float) {
        if (std::abs(c.x) < 9.0f) return rgb(0.45f, 0.4f, 0.3f);
        // Drifts of fallen leaves over the brown floor.
        return std::fmod(std::abs(c.x * 0.3f + c.z * 0.17f), 2.0f) < 1.0f
                   ? rgb(0.62f, 0.4f, 0.18f)
                   : rgb(0.75f, 0.45f, 0.15f);
    });
    const std::array<Vec4, 4> leaves{rgb(0.9f, 0.45f, 0.1f), rgb(0.8f, 0.2f, 0.1f),
                                     rgb(0.95f, 0.75f, 0.15f), rgb(0.6f, 0.35f, 0.12f)};
    bothSides(k, 11.0f, 65.0f, 1.2f, 3.5f, 4.0f, [&](const Vec3& p) {
        // The leaf colour is drawn before the kind of tree, so the birches, about three in ten,
        // share one palette with the round trees.
        const Vec4 c = vary(leaves[static_cast<std::size_t>(k.rng.range(0, 4))], k.rng, 0.1f);
        if (k.rng.value() < 0.3f)
            birch(k.props, p, k.rng.range(7.0f, 11.0f), c);
        else
            roundTree(k.props, p, k.rng.range(6.0f, 10.0f), k.rng.range(2.2f, 3.5f), c,
                      rgb(0.35f, 0.22f, 0.14f));
    });
    // Dry stone walls along both sides.
    for (float s : {-1.0f, 1.0f}) {
        const int stones = wholeRepeats(k.length, 1.6f);
        for (int i = 0; i < stones; ++i) {
            // Stones share their bounds, z1 of one being z0 of the next, and a length of 80 gives
            // 50 of them, 1.6 long.
            const float z0 = k.length * i / stones, z1 = k.length * (i + 1) / stones;
            k.props.setColor(vary(rgb(0.55f, 0.53f, 0.5f), k.rng, 0.12f));
            const float x = s * 8.2f;
            // A stone is sunk 0.2 into the ground and stops 0.04 short of both bounds, which
            // leaves a joint of 0.08 between neighbours. Its inner face at |x| = 7.8 is outside
            // the prop clearance.
            k.props.box({x - 0.4f, k.groundY(x, z0) - 0.2f, z0 + 0.04f},
                        {x + 0.4f, k.groundY(x, z0) + k.rng.range(0.7f, 0.95f), z1 - 0.04f});
        }
    }
    bothSides(k, 12.0f, 30.0f, 30.0f, 60.0f, 5.0f, [&](const Vec3& p) {
        k.props.setColor(rgb(0.85f, 0.72f, 0.35f));
        // With a thickness of 1.4 and its axis at 0.7 the bale rests on the ground. The ball
        // beside it does so too, its middle being as high as its upright radius of 0.4.
        k.props.beam(p + Vec3(-0.8f, 0.7f, 0.0f), p + Vec3(0.8f, 0.7f, 0.0f), 1.4f);
        k.props.setColor(rgb(0.9f, 0.45f, 0.1f));
        k.props.ball(p + Vec3(2.0f, 0.4f, 1.0f), Vec3(0.5f, 0.4f, 0.5f), 1);
    });
}

void nightCity(SceneryKitBuilder& k) {
    // No height function is set here, so the builder's default of 0 applies and the city stands on
    // level ground.
    terrain(k, {12, 30, 60, 100}, [](const Vec3&, float) { return rgb(0.2f, 0.2f, 0.24f); });
    const std::array<Vec4, 4> facades{rgb(0.2f, 0.22f, 0.3f), rgb(0.25f, 0.25f, 0.28f),
                                      rgb(0.15f, 0.18f, 0.25f), rgb(0.3f, 0.28f, 0.32f)};
    const std::array<Vec4, 3> windows{rgb(1.0f, 0.85f, 0.45f), rgb(0.6f, 0.85f, 1.0f),
                                      rgb(1.0f, 0.95f, 0.85f)};
    for (float s : {-1.0f, 1.0f})
        for (float band : {0.0f, 1.0f}) {
            // Two rows of blocks: a street front, then taller towers behind.
            const float near = band == 0.0f ? 14.0f : 34.0f;
            for (float z = 6.0f + k.rng.range(0.0f, 4.0f); z < k.length - 12.0f;) {
                const Vec3 size(
                    k.rng.range(9.0f, 15.0f),
                    band == 0.0f ? k.rng.range(14.0f, 35.0f) : k.rng.range(30.0f, 80.0f),
                    k.rng.range(10.0f, 16.0f));
                // A block that would reach closer than 1 to the segment's end stops the row, so
                // its walls do not stick into the next segment. The size has to be drawn before
                // this test can be made.
                if (z + size.z > k.length - 1.0f) break;
                // Adding half the width keeps the near face at 14 or further out. A front block
                // reaches at most 14 + 4 + 15 = 33, short of the second row, which starts at 34.
                const float x = s * (near + size.x * 0.5f + k.rng.range(0.0f, 4.0f));
                // The tower stands around its middle while z is the row's running near edge, so
                // half the depth is added.
                tower(k.props, &k.glow, k.rng, k.at(x, z + size.z * 0.5f), size,
                      facades[static_cast<std::size_t>(k.rng.range(0, 4))],
                      windows[static_cast<std::size_t>(k.rng.range(0, 3))], 0.55f);
                // The loop advances here rather than in its header because the step depends on the
                // depth of the block just placed.
                z += size.z + k.rng.range(2.0f, 6.0f);
            }
        }
    for (float s : {-1.0f, 1.0f}) {
        const int lamps = wholeRepeats(k.length, 25.0f);
        // faceRoad looks at the side of the road, so the sign s serves as well as the full x.
        for (int i = 0; i < lamps; ++i)
            lampPost(k.props, k.glow, k.at(s * 9.6f, spaced(k, i, lamps)), 7.0f, faceRoad(s),
                     rgb(0.25f, 0.25f, 0.28f), rgb(1.0f, 0.85f, 0.5f));
    }
    // Neon signs on poles between the lamps.
    const std::array<Vec4, 3> neon{rgb(1.0f, 0.2f, 0.6f), rgb(0.2f, 0.9f, 1.0f),
                                   rgb(0.6f, 1.0f, 0.3f)};
    bothSides(k, 9.0f, 11.0f, 40.0f, 70.0f, 6.0f, [&](const Vec3& p) {
        k.props.setColor(rgb(0.2f, 0.2f, 0.22f));
        k.props.beam(p, p + Vec3(0, 5.0f, 0), 0.3f);
        k.glow.setColor(neon[static_cast<std::size_t>(k.rng.range(0, 3))]);
        // The sign is 0.3 thick across the road and 4.4 long beside it, and starts at 5, where its
        // pole ends. Half its length, 2.2, fits within the margin of 6.
        k.glow.box(p + Vec3(-0.15f, 5.0f, -2.2f), p + Vec3(0.15f, 7.0f, 2.2f));
    });
}

void suburbs(SceneryKitBuilder& k) {
    terrain(k, {9, 12, 24, 32, 50, 70, 100, 150}, [&](const Vec3& c, float) {
        // Lawns with pale driveways every house lot.
        const float lot = k.length / std::max(1, static_cast<int>(std::lround(k.length / 20.0f)));
        // The lot length is rounded as wholeRepeats does it for the houses below, so drives and
        // houses stay in step. Length 100 gives lots of 20, with the drive from u = 7 to 11 and
        // the house at 10. A face takes one colour from its middle, so the drive's outline follows
        // the ground's triangles.
        const float u = std::fmod(c.z, lot);
        const bool drive =
            std::abs(c.x) > 9.0f && std::abs(c.x) < 14.0f && u > lot * 0.35f && u < lot * 0.55f;
        return drive ? rgb(0.72f, 0.7f, 0.66f) : rgb(0.4f, 0.66f, 0.3f);
    });
    const std::array<Vec4, 5> walls{rgb(0.95f, 0.92f, 0.85f), rgb(0.75f, 0.85f, 0.95f),
                                    rgb(0.95f, 0.85f, 0.7f), rgb(0.85f, 0.95f, 0.8f),
                                    rgb(0.9f, 0.75f, 0.75f)};
    const std::array<Vec4, 3> roofs{rgb(0.35f, 0.3f, 0.3f), rgb(0.55f, 0.25f, 0.2f),
                                    rgb(0.25f, 0.3f, 0.4f)};
    for (float s : {-1.0f, 1.0f})
        for (float rowX : {18.0f, 40.0f}) {
            const int lots = wholeRepeats(k.length, 20.0f);
            for (int i = 0; i < lots; ++i) {
                // The jitter of up to 1 applies across the road alone; along it the houses keep to
                // the middles of their lots, where the drives expect them.
                const Vec3 p = k.at(s * (rowX + k.rng.range(-1.0f, 1.0f)), spaced(k, i, lots));
                house(k.props, p,
                      {k.rng.range(8.0f, 11.0f), k.rng.range(3.5f, 6.0f), k.rng.range(7.0f, 9.0f)},
                      k.rng.range(2.5f, 4.0f), faceRoad(s),
                      walls[static_cast<std::size_t>(k.rng.range(0, 5))],
                      roofs[static_cast<std::size_t>(k.rng.range(0, 3))]);
                // The tree stands 4 nearer the road than the house and 0.3 of a lot further along,
                // which is 6 for a lot of 20. It reuses the house's ground height, which works
                // because this ground is level.
                roundTree(k.props, p + Vec3(s * -4.0f, 0.0f, k.length / lots * 0.3f), 6.0f, 2.3f,
                          rgb(0.25f, 0.55f, 0.22f), rgb(0.4f, 0.28f, 0.16f));
                k.props.setColor(rgb(0.3f, 0.35f, 0.7f));
                const Vec3 box = k.at(s * 9.0f, spaced(k, i, lots) + 3.0f);
                k.props.beam(box, box + Vec3(0, 1.1f, 0), 0.12f);
                k.props.box(box + Vec3(-0.25f, 1.1f, -0.35f), box + Vec3(0.25f, 1.5f, 0.35f));
            }
        }
    // White picket fences in front of the lawns.
    k.props.setColor(rgb(0.97f, 0.97f, 0.97f));
    for (float s : {-1.0f, 1.0f}) {
        const int pickets = wholeRepeats(k.length, 1.0f);
        for (int i = 0; i < pickets; ++i) {
            const Vec3 p = k.at(s * 10.5f, spaced(k, i, pickets));
            k.props.beam(p, p + Vec3(0, 0.9f, 0), 0.1f);
        }
        // These rails have no sag and the ground is level, so their period of 10 need not match
        // the pickets, which stand about 1 apart.
        lineAlong(k, k.props, s * 10.5f, 0.65f, 0.0f, 10.0f, 0.07f);
    }
}

void industrialPort(SceneryKitBuilder& k) {
    k.height = [](float x, float) { return x < -30.0f ? -6.0f : 0.0f; };
    terrain(k, {29.99f, 30.0f, 60, 120}, [](const Vec3& c, float flat) {
        if (flat < 0.5f) return rgb(0.45f, 0.44f, 0.42f);
        return c.y < -1.0f ? rgb(0.3f, 0.33f, 0.33f) : rgb(0.62f, 0.62f, 0.6f);
    });
    waterSheet(k, 30.0f, kSceneryFar, -2.0f, rgb(0.12f, 0.3f, 0.4f), {-1.0f});
    const std::array<Vec4, 6> boxes{rgb(0.8f, 0.2f, 0.15f), rgb(0.15f, 0.35f, 0.7f),
                                    rgb(0.95f, 0.6f, 0.1f), rgb(0.2f, 0.55f, 0.35f),
                                    rgb(0.6f, 0.6f, 0.62f), rgb(0.55f, 0.25f, 0.5f)};
    // Container stacks, one to four high.
    for (float s : {-1.0f, 1.0f})
        for (float z = 8.0f; z < k.length - 8.0f; z += k.rng.range(7.0f, 12.0f)) {
            // The ranges differ by side: on the left the first column stops at 22, and the second
            // at 24.7, short of the crane line at x = -26.
            const float x0 = s * k.rng.range(s > 0 ? 12.0f : 11.0f, s > 0 ? 40.0f : 22.0f);
            const int high = k.rng.range(1, 5);
            // Containers are stacked 2.6 apart from y = 0, two side by side, the second 2.7
            // further from the road. The height function returns 0 wherever the stacks stand, so
            // the ground is not looked up.
            for (int h = 0; h < high; ++h)
                for (int across = 0; across < 2; ++across)
                    container(k.props, Vec3(x0 + s * across * 2.7f, 2.6f * h, z), 0.0f,
                              boxes[static_cast<std::size_t>(k.rng.range(0, 6))]);
        }
    const int cranes = wholeRepeats(k.length, 80.0f);
    // A length of 100 rounds to one crane, at z = 50. The minimum of one in wholeRepeats gives
    // even a short segment its crane.
    for (int i = 0; i < cranes; ++i)
        gantryCrane(k.props, k.at(-26.0f, spaced(k, i, cranes)), 22.0f, 0.0f,
                    rgb(0.9f, 0.7f, 0.1f));
    bothSides(k, 50.0f, 80.0f, 25.0f, 40.0f, 14.0f, [&](const Vec3& p) {
        // Spots on the left are dropped, as that side is water. They are still drawn first, so
        // they move the random sequence the right side then uses.
        if (p.x > 0.0f)
            tank(k.props, p, k.rng.range(7.0f, 11.0f), k.rng.range(8.0f, 14.0f),
                 rgb(0.85f, 0.85f, 0.82f));
    });
    // The margin of 22 covers the building's half length of 20. The tapered part stands on the
    // roof at 10 and rises 22 more, to 32.
    scatter(k, 1.0f, 48.0f, 55.0f, 60.0f, 90.0f, 22.0f, [&](const Vec3& p) {
        k.props.setColor(rgb(0.55f, 0.5f, 0.45f));
        k.props.box(p + Vec3(-8.0f, 0, -20.0f), p + Vec3(8.0f, 10.0f, 20.0f));
        k.props.setColor(rgb(0.35f, 0.35f, 0.38f));
        k.props.frustum(p + Vec3(6.0f, 10.0f, 12.0f), 1.3f, 1.0f, 22.0f, 8);
    });
}

void bridge(SceneryKitBuilder& k) {
    // All water: the road crosses on a deck held by towers and cables.
    k.height = [](float, float) { return -14.0f; };
    terrain(k, {60, 140}, [](const Vec3&, float) { return rgb(0.15f, 0.3f, 0.35f); });
    // Starting from |x| = 0 on both sides makes the two sheets meet under the road, so there is no
    // gap in the water below the deck.
    waterSheet(k, 0.0f, kSceneryFar, -9.0f, rgb(0.1f, 0.45f, 0.65f), {-1.0f, 1.0f});
    // Under the deck: a box girder (it stays below the road, so it may reach under it).
    k.props.setColor(rgb(0.5f, 0.52f, 0.55f));
    const int rows = k.rows();
    // The girder's top at -0.55 is higher than the lower edge of the road's skirt, which this
    // place's skirt depth of 1.6 takes down to -1.54. The two overlap, so no gap shows between the
    // road and the girder.
    for (int i = 0; i < rows; ++i)
        k.props.box({-7.4f, -2.4f, k.rowZ(i)}, {7.4f, -0.55f, k.rowZ(i + 1)});
    // Railings: posts and two rails, just past the shoulder.
    for (float s : {-1.0f, 1.0f}) {
        k.props.setColor(rgb(0.85f, 0.3f, 0.2f));
        const int posts = wholeRepeats(k.length, 3.0f);
        for (int i = 0; i < posts; ++i) {
            const float z = spaced(k, i, posts);
            // With a half thickness of 0.1 the inner face is at 7.05, just past the clearance of
            // 7. Posts start at y = 0, the deck's level, because the ground here lies 14 lower.
            k.props.box({s * 7.15f - 0.1f, 0.0f, z - 0.1f}, {s * 7.15f + 0.1f, 1.3f, z + 0.1f});
        }
        // onGround is false so that the rails take their height from y = 0; added to the ground's
        // height they would lie near -13, under the water.
        for (float h : {0.7f, 1.3f}) lineAlong(k, k.props, s * 7.15f, h, 0.0f, 10.0f, 0.14f, false);
    }
    // A tower pair in the middle of the segment; cables from the tower tops to the deck at
    // both ends, and hangers down to the deck.
    const float mid = k.length * 0.5f, top = 42.0f;
    for (float s : {-1.0f, 1.0f}) {
        const float x = s * 8.4f;
        k.props.setColor(rgb(0.85f, 0.3f, 0.2f));
        k.props.box({x - 0.9f, -9.0f, mid - 1.2f}, {x + 0.9f, top, mid + 1.2f});
        for (float y : {14.0f, 30.0f})
            k.props.box({-8.4f, y, mid - 0.7f}, {8.4f, y + 1.6f, mid + 0.7f});
        k.props.setColor(rgb(0.55f, 0.55f, 0.58f));
        k.props.box({x - 2.0f, -12.0f, mid - 3.0f}, {x + 2.0f, -2.5f, mid + 3.0f});
        k.props.setColor(rgb(0.85f, 0.85f, 0.88f));
        constexpr int kPieces = 10;
        for (float end : {0.0f, k.length}) {
            const auto cable = [&](float u) {  // u 0 at the tower top, 1 at the deck end
                const float z = glm::mix(mid, end, u);
                // A parabola with its low point at the deck end: 42 at the tower, 11.55 halfway
                // and 1.4 at the end. It levels out there, so the cable meets the next segment's
                // at the same height and without a kink.
                return Vec3(x, 1.4f + (top - 1.4f) * (1.0f - u) * (1.0f - u), z);
            };
            for (int i = 0; i < kPieces; ++i) {
                const Vec3 a = cable(float(i) / kPieces), b = cable(float(i + 1) / kPieces);
                k.props.beam(a, b, 0.35f);
                // Leaving out i = 0 avoids a hanger inside the tower. The others end at 1.3, the
                // height of the top rail.
                if (i > 0) k.props.beam(a, Vec3(a.x, 1.3f, a.z), 0.12f);
            }
        }
    }
    bothSides(k, 70.0f, 150.0f, 60.0f, 110.0f, 25.0f, [&](const Vec3& p) {
        // The base is set to -10, one below the water, so the islands come up through the surface
        // instead of starting from the bed at -14. Rock and snow get the same green, so the snow
        // line makes no visible difference.
        mountain(k.props, k.rng, Vec3(p.x, -10.0f, p.z), k.rng.range(15.0f, 25.0f),
                 k.rng.range(12.0f, 25.0f), rgb(0.3f, 0.5f, 0.28f), rgb(0.3f, 0.5f, 0.28f), 1.0f);
    });
}

void canyon(SceneryKitBuilder& k) {
    const float p = k.rng.range(0.0f, kTwoPi);
    // The wall climbs from |x| = 11 to full height at 20, between 22 and 42, and another 10 is
    // added from 40 to 80. x enters the phases unscaled, so neighbouring columns sit at quite
    // different points of the waves and the wall looks broken up.
    k.height = [=](float x, float t) {
        const float ax = std::abs(x);
        return ramp(ax, 11.0f, 9.0f) *
                   (32.0f + 6.0f * wave(t, 3, p + x) + 4.0f * wave(t, 5, p * 2.0f - x)) +
               ramp(ax, 40.0f, 40.0f) * 10.0f;
    };
    const std::array<Vec4, 4> strata{rgb(0.72f, 0.32f, 0.18f), rgb(0.85f, 0.5f, 0.28f),
                                     rgb(0.62f, 0.26f, 0.16f), rgb(0.92f, 0.7f, 0.5f)};
    // The columns are close together up to 20, where the wall rises. The height is read at the
    // columns and straight faces join them, so wider ones would flatten the curve of the wall.
    terrain(k, {9, 11, 13, 15, 17, 20, 26, 40, 60, 90}, [&](const Vec3& c, float flat) {
        if (c.y < 1.0f) return rgb(0.8f, 0.55f, 0.35f);
        if (flat > 0.9f && c.y > 30.0f) return rgb(0.75f, 0.55f, 0.3f);
        // Layers are 5 thick and repeat after four: y = 27 gives 5, and 5 % 4 picks index 1. Faces
        // under 1 have already returned, so the index cannot be negative.
        return strata[static_cast<std::size_t>(static_cast<int>(c.y / 5.0f) % 4)];
    });
    bothSides(k, 10.0f, 12.0f, 8.0f, 20.0f, 3.0f, [&](const Vec3& p) {
        rock(k.props, k.rng, p, k.rng.range(0.8f, 2.2f), rgb(0.6f, 0.3f, 0.2f));
    });
    bothSides(k, 8.0f, 10.0f, 25.0f, 50.0f, 3.0f,
              [&](const Vec3& p) { bush(k.props, p, 0.9f, rgb(0.45f, 0.5f, 0.25f)); });
    // Hoodoos on the rim.
    bothSides(k, 24.0f, 40.0f, 20.0f, 40.0f, 5.0f, [&](const Vec3& p) {
        k.props.setColor(rgb(0.8f, 0.45f, 0.25f));
        // Sinking the foot by 1 hides its lower edge where the rim slopes away beneath it.
        k.props.frustum(p - Vec3(0, 1, 0), 2.2f, 1.2f, k.rng.range(8.0f, 14.0f), 6);
    });
}

void riceTerraces(SceneryKitBuilder& k) {
    // kStep and kFirst are shared by the height function, the ground columns, the water and the
    // huts below, so these move together when a terrace is made deeper or starts elsewhere.
    constexpr float kStep = 7.0f, kRise = 2.2f, kFirst = 10.0f;
    const float p = k.rng.range(0.0f, kTwoPi);
    k.height = [=](float x, float t) {
        const float ax = std::abs(x);
        // Counts the terraces climbed: 16.4 gives 1 and 17 gives 2. The added 0.001 stops rounding
        // from leaving a column that stands exactly on an edge one terrace too low.
        const float steps = ax >= kFirst ? std::floor((ax - kFirst) / kStep + 1e-3f) + 1.0f : 0.0f;
        // One factor between 0.85 and 1.15 scales the whole hillside along z. It does not depend
        // on x, so a terrace stays level across its depth.
        return steps * kRise * (1.0f + 0.15f * wave(t, 2, p));
    };
    std::vector<float> cols{kFirst - 0.6f, kFirst};
    // A pair of columns 0.6 apart at an edge turns the jump in height into a steep face of about
    // 2.2; with one column the terrace floors would become slopes. The last edge is at 115, and
    // from there one long slope runs to the far column at 220.
    for (float x = kFirst + kStep; x < 120.0f; x += kStep) {
        cols.push_back(x - 0.6f);  // the lip of the terrace below
        cols.push_back(x);
    }
    terrain(k, cols, [](const Vec3&, float flat) {
        // A step 0.6 across and 2.2 up has a flatness of about 0.26, far under this limit, so it
        // shows as bare earth.
        return flat > 0.98f ? rgb(0.45f, 0.72f, 0.38f) : rgb(0.42f, 0.33f, 0.2f);
    });
    // Standing water on every other terrace, a touch above its floor.
    for (int i = 0; i < 16; i += 2) {
        // The sheet stops 0.6 short of the next edge, where the step begins to climb: the first
        // covers 10 to 16.4 and the last 108 to 114.4.
        const float x0 = kFirst + i * kStep, x1 = x0 + kStep - 0.6f;
        for (float s : {-1.0f, 1.0f})
            for (int r = 0; r < k.rows(); ++r) {
                // The height is read 0.3 inside the terrace to stay off its edge, and at both ends
                // of the row because the floor rises and falls along z.
                const float y0 = k.height(s * (x0 + 0.3f), k.rowT(r)) + 0.05f,
                            y1 = k.height(s * (x0 + 0.3f), k.rowT(r + 1)) + 0.05f;
                k.water.setColor({0.55f, 0.75f, 0.8f, kWaterAlpha});
                const std::array<Vec3, 4> q{
                    Vec3(s * x0, y0, k.rowZ(r)), Vec3(s * x1, y0, k.rowZ(r)),
                    Vec3(s * x1, y1, k.rowZ(r + 1)), Vec3(s * x0, y1, k.rowZ(r + 1))};
                k.water.faceToward(q, {0, 1, 0});
            }
    }
    bothSides(k, 11.0f, 12.0f, 6.0f, 14.0f, 4.0f, [&](const Vec3& p) {
        palm(k.props, k.rng, p, k.rng.range(5.0f, 8.0f), rgb(0.25f, 0.6f, 0.2f),
             rgb(0.5f, 0.4f, 0.25f));
    });
    bothSides(k, 20.0f, 60.0f, 40.0f, 80.0f, 6.0f, [&](const Vec3& p) {
        // Moves the hut to the middle of its terrace so that it does not straddle a step: |p.x| =
        // 30 has two whole terraces behind it, 10 + 2.5 * 7 = 27.5, and copysign puts it back on
        // its own side.
        const float x = std::copysign(
            kFirst + (std::floor((std::abs(p.x) - kFirst) / kStep) + 0.5f) * kStep, p.x);
        // The ground is looked up again because x has changed; p.y belongs to the spot that was
        // drawn.
        const Vec3 b = k.at(x, p.z);
        k.props.setColor(rgb(0.4f, 0.3f, 0.2f));
        for (float dx : {-1.5f, 1.5f})
            k.props.beam(b + Vec3(dx, 0, -1.5f), b + Vec3(dx, 1.4f, -1.5f), 0.2f);
        // The hut starts at 1.2 while the posts reach 1.4, so they run into it and leave no gap.
        hut(k.props, b + Vec3(0, 1.2f, 0), 2.2f, rgb(0.75f, 0.6f, 0.4f), rgb(0.8f, 0.7f, 0.35f));
    });
    bothSides(k, 120.0f, 170.0f, 60.0f, 100.0f, 30.0f, [&](const Vec3& p) {
        mountain(k.props, k.rng, p, k.rng.range(30.0f, 40.0f), k.rng.range(40.0f, 60.0f),
                 rgb(0.25f, 0.45f, 0.25f), rgb(0.25f, 0.45f, 0.25f), 1.0f);
    });
}

void tulipFields(SceneryKitBuilder& k) {
    const std::array<Vec4, 5> tulips{rgb(0.9f, 0.1f, 0.15f), rgb(1.0f, 0.85f, 0.1f),
                                     rgb(0.95f, 0.45f, 0.7f), rgb(0.55f, 0.2f, 0.7f),
                                     rgb(0.98f, 0.98f, 0.95f)};
    std::vector<float> cols;
    // Columns 3 apart from 9 on match the bands of 3 in the paint function, so a change of colour
    // falls on an edge between faces instead of cutting across them.
    for (float x = 9.0f; x < 150.0f; x += 3.0f) cols.push_back(x);
    terrain(k, cols, [&](const Vec3& c, float) {
        const int band = static_cast<int>((std::abs(c.x) - 9.0f) / 3.0f);
        // Below 9 the division truncates to band 0, so the verge needs its own test. The last band
        // in a group of four stays green and separates the flower strips.
        if (std::abs(c.x) < 9.0f || band % 4 == 3) return rgb(0.35f, 0.55f, 0.22f);
        const int patch = static_cast<int>(c.z / (k.length / 2.0f)) + (c.x < 0 ? 2 : 0);
        // Three bands in a row share band / 4 and so their colour. At x = 22 in the far half, band
        // is 4 and patch 1, which gives index 2; at x = -22 patch is 3 and the index 4.
        return tulips[static_cast<std::size_t>((band / 4 + patch) % 5)];
    });
    // Canals between the fields.
    for (float s : {-1.0f, 1.0f})
        for (float x : {45.0f, 90.0f}) {
            k.water.setColor({0.25f, 0.45f, 0.6f, kWaterAlpha});
            for (int r = 0; r < k.rows(); ++r) {
                // The ground is level here, so a fixed height of 0.05 keeps the water just above
                // it and out of its plane.
                const std::array<Vec3, 4> q{
                    Vec3(s * x, 0.05f, k.rowZ(r)), Vec3(s * (x + 3.0f), 0.05f, k.rowZ(r)),
                    Vec3(s * (x + 3.0f), 0.05f, k.rowZ(r + 1)), Vec3(s * x, 0.05f, k.rowZ(r + 1))};
                k.water.faceToward(q, {0, 1, 0});
            }
        }
    bothSides(k, 25.0f, 75.0f, 50.0f, 90.0f, 12.0f, [&](const Vec3& p) {
        windmill(k.props, p, k.rng.range(12.0f, 16.0f), faceRoad(p.x), k.rng.range(0.0f, 90.0f),
                 rgb(0.45f, 0.3f, 0.25f), rgb(0.95f, 0.95f, 0.92f));
    });
    scatter(k, 1.0f, 14.0f, 20.0f, 90.0f, 140.0f, 10.0f, [&](const Vec3& p) {
        house(k.props, p, {7.0f, 4.0f, 6.0f}, 4.5f, faceRoad(p.x), rgb(0.65f, 0.3f, 0.22f),
              rgb(0.2f, 0.22f, 0.25f));
    });
}

void savanna(SceneryKitBuilder& k) {
    const float p = k.rng.range(0.0f, kTwoPi);
    // The ground is flat to |x| = 12, and from 42 on it lies between -0.2 and 2.2.
    k.height = [=](float x, float t) {
        return ramp(std::abs(x), 12.0f, 30.0f) * (1.0f + 1.2f * wave(t, 2, p + x * 0.02f));
    };
    terrain(k, {10, 18, 30, 50, 80, 120}, [](const Vec3& c, float) {
        // A third of the slanted stripe pattern takes the first colour: x = 20, z = 10 gives 7.4 +
        // 1.1 = 8.5, which leaves 2.5 and picks the second.
        return std::fmod(std::abs(c.x * 0.37f + c.z * 0.11f), 3.0f) < 1.0f
                   ? rgb(0.82f, 0.68f, 0.32f)
                   : rgb(0.76f, 0.62f, 0.3f);
    });
    bothSides(k, 13.5f, 90.0f, 18.0f, 40.0f, 8.0f, [&](const Vec3& p) {
        acacia(k.props, k.rng, p, k.rng.range(7.0f, 11.0f),
               vary(rgb(0.35f, 0.45f, 0.2f), k.rng, 0.15f), rgb(0.35f, 0.25f, 0.18f));
    });
    bothSides(k, 30.0f, 70.0f, 80.0f, 140.0f, 10.0f, [&](const Vec3& p) {
        baobab(k.props, p, k.rng.range(10.0f, 14.0f), rgb(0.4f, 0.5f, 0.25f),
               rgb(0.55f, 0.45f, 0.4f));
    });
    bothSides(k, 9.0f, 40.0f, 20.0f, 45.0f, 2.0f, [&](const Vec3& p) {
        k.props.setColor(rgb(0.7f, 0.4f, 0.25f));
        // The foot radius of 1.1 fits the margin of 2 and, at the nearest spot of 9, leaves 7.9 to
        // the road's middle.
        k.props.frustum(p, 1.1f, 0.2f, k.rng.range(1.5f, 3.0f), 6);
    });
    bothSides(k, 90.0f, 150.0f, 70.0f, 120.0f, 20.0f, [&](const Vec3& p) {
        // The four rocks share one spot's ground height and lie up to 8 from it along x and z.
        // Even with the largest size of 9 added, that makes 17, within the margin of 20.
        for (int i = 0; i < 4; ++i)
            rock(k.props, k.rng, p + Vec3(k.rng.range(-8.0f, 8.0f), 0, k.rng.range(-8.0f, 8.0f)),
                 k.rng.range(4.0f, 9.0f), rgb(0.6f, 0.5f, 0.42f));
    });
}

void alpineLake(SceneryKitBuilder& k) {
    // Right: a meadow strip, then the lake, then peaks. Left: slopes climbing to the mountains.
    const float p = k.rng.range(0.0f, kTwoPi);
    k.height = [=](float x, float t) {
        // The right side jumps: 0 up to 16, a bed at -4 up to 90, then a slope that starts from 0
        // and climbs 0.9 per unit. The paired columns given to terrain, 15.99 with 16 and 89.99
        // with 90, turn the jumps into almost upright banks; without them a bank would slope
        // across a whole column.
        if (x > 0.0f) return x < 16.0f ? 0.0f : (x < 90.0f ? -4.0f : (x - 90.0f) * 0.9f);
        const float ax = -x;
        return ramp(ax, 10.0f, 40.0f) * (10.0f + 5.0f * wave(t, 2, p)) +
               std::max(0.0f, ax - 50.0f) * 0.6f;
    };
    terrain(k, {10, 15.99f, 16, 30, 50, 70, 89.99f, 90, 110, 140, 180},
            [](const Vec3& c, float flat) {
                // Height is tested before steepness, so high faces are white even where they are
                // steep.
                if (c.y > 40.0f) return rgb(0.95f, 0.96f, 1.0f);
                // The far shore's slope of 0.9 has a flatness of 0.74, just under this limit, so
                // it shows as rock. A slope of 0.6, as on the left, has 0.86 on its own and stays
                // green.
                if (flat < 0.75f) return rgb(0.5f, 0.5f, 0.52f);
                return c.y < -2.0f ? rgb(0.35f, 0.4f, 0.35f) : rgb(0.42f, 0.65f, 0.3f);
            });
    // The sheet runs 10 past the far shore at 90. The ground there is above the water level of
    // -0.4, so it hides the overlap.
    waterSheet(k, 16.0f, 100.0f, -0.4f, rgb(0.2f, 0.5f, 0.6f), {1.0f});
    scatter(k, -1.0f, 11.5f, 50.0f, 4.0f, 10.0f, 5.0f, [&](const Vec3& p) {
        pine(k.props, p, k.rng.range(8.0f, 14.0f), vary(rgb(0.15f, 0.38f, 0.22f), k.rng, 0.15f),
             rgb(0.35f, 0.24f, 0.16f), false);
    });
    // These trees keep to the meadow strip, ending at 14, before the bank drops into the lake at
    // 16.
    scatter(k, 1.0f, 10.5f, 14.0f, 14.0f, 30.0f, 4.0f, [&](const Vec3& p) {
        pine(k.props, p, k.rng.range(7.0f, 10.0f), rgb(0.3f, 0.45f, 0.2f), rgb(0.35f, 0.24f, 0.16f),
             false);
    });
    scatter(k, -1.0f, 16.0f, 30.0f, 60.0f, 100.0f, 10.0f, [&](const Vec3& p) {
        house(k.props, p, {8.0f, 4.5f, 7.0f}, 3.5f, faceRoad(p.x), rgb(0.95f, 0.93f, 0.88f),
              rgb(0.4f, 0.25f, 0.15f));
    });
    // Keeping 45 from both ends holds the largest radius, 32, inside the segment. A segment
    // shorter than 90 gets no peaks.
    for (float z = 45.0f; z <= k.length - 45.0f; z += k.rng.range(35.0f, 60.0f))
        mountain(k.props, k.rng, {k.rng.range(120.0f, 160.0f), 0.0f, z}, k.rng.range(22.0f, 32.0f),
                 k.rng.range(55.0f, 85.0f), rgb(0.42f, 0.45f, 0.52f), rgb(0.97f, 0.98f, 1.0f),
                 0.6f);
}

void jungle(SceneryKitBuilder& k) {
    const float p = k.rng.range(0.0f, kTwoPi);
    // The floor is flat to |x| = 10 and lies between 0 and 6 from 35 on.
    k.height = [=](float x, float t) {
        return ramp(std::abs(x), 10.0f, 25.0f) * (3.0f + 3.0f * wave(t, 3, p + x * 0.07f));
    };
    terrain(k, {9, 14, 22, 32, 48, 70, 100},
            [](const Vec3&, float) { return rgb(0.2f, 0.35f, 0.15f); });
    bothSides(k, 15.0f, 55.0f, 2.2f, 5.0f, 8.0f, [&](const Vec3& p) {
        jungleTree(k.props, k.rng, p, k.rng.range(10.0f, 20.0f), rgb(0.12f, 0.45f, 0.15f),
                   rgb(0.4f, 0.32f, 0.22f));
    });
    // The nearest spot at 9.5 less the largest radius of 2.2 leaves 7.3, still outside the prop
    // clearance of 7.
    bothSides(k, 9.5f, 12.0f, 2.0f, 5.0f, 2.5f, [&](const Vec3& p) {
        bush(k.props, p, k.rng.range(1.0f, 2.2f), vary(rgb(0.2f, 0.55f, 0.18f), k.rng, 0.2f));
    });
    bothSides(k, 10.0f, 12.0f, 10.0f, 20.0f, 3.0f, [&](const Vec3& p) {
        palm(k.props, k.rng, p, k.rng.range(4.0f, 6.0f), rgb(0.25f, 0.65f, 0.2f),
             rgb(0.35f, 0.3f, 0.2f));
    });
    // Flowers glowing a little in the shade.
    bothSides(k, 7.5f, 15.0f, 6.0f, 12.0f, 1.0f, [&](const Vec3& p) {
        k.glow.setColor(k.rng.value() < 0.5f ? rgb(1.0f, 0.3f, 0.5f) : rgb(1.0f, 0.75f, 0.2f));
        // The ball hangs between 0.2 and 0.8 over the ground. At the nearest spot, 7.5, its radius
        // of 0.3 ends at 7.2, outside the clearance.
        k.glow.ball(p + Vec3(0, 0.5f, 0), Vec3(0.3f), 0);
    });
}

void volcanic(SceneryKitBuilder& k) {
    const float p = k.rng.range(0.0f, kTwoPi);
    k.height = [=](float x, float t) {
        const float ax = std::abs(x);
        // This is 1 between |x| = 15 and 19 and 0 outside 14 to 20, as the second ramp takes back
        // what the first added. Multiplied by 1.5 it gives the channel's depth, and terrain has
        // columns at those four values so that its corners are kept.
        const float channel =
            ramp(ax, 14.0f, 1.0f) - ramp(ax, 19.0f, 1.0f);  // a lava channel at 15..19
        return ramp(ax, 9.0f, 20.0f) * (3.0f + 3.0f * wave(t, 3, p + x * 0.1f)) - channel * 1.5f;
    };
    terrain(k, {9, 14, 15, 19, 20, 28, 40, 60, 90, 130}, [](const Vec3&, float flat) {
        return flat < 0.85f ? rgb(0.3f, 0.24f, 0.22f) : rgb(0.2f, 0.17f, 0.16f);
    });
    // The lava rivers glow in their channels.
    for (float s : {-1.0f, 1.0f})
        for (int r = 0; r < k.rows(); ++r) {
            k.glow.setColor(r % 2 ? rgb(1.0f, 0.45f, 0.08f) : rgb(1.0f, 0.3f, 0.05f));
            // The height at 17, the middle of the channel, serves for both edges, which makes the
            // lava level from side to side; 0.1 lifts it off the bed.
            const auto y = [&](int row) { return k.height(s * 17.0f, k.rowT(row)) + 0.1f; };
            const std::array<Vec3, 4> q{
                Vec3(s * 14.5f, y(r), k.rowZ(r)), Vec3(s * 19.5f, y(r), k.rowZ(r)),
                Vec3(s * 19.5f, y(r + 1), k.rowZ(r + 1)), Vec3(s * 14.5f, y(r + 1), k.rowZ(r + 1))};
            k.glow.faceToward(q, {0, 1, 0});
        }
    bothSides(k, 9.0f, 60.0f, 5.0f, 14.0f, 3.0f, [&](const Vec3& p) {
        // Leaves out spikes whose middle is less than 1 from the channel and its banks, 14 to 20.
        // Returning before the draws below means that a skipped spot uses fewer random numbers
        // than a planted one.
        if (std::abs(p.x) > 13.0f && std::abs(p.x) < 21.0f) return;
        k.props.setColor(vary(rgb(0.15f, 0.12f, 0.12f), k.rng, 0.2f));
        k.props.frustum(p - Vec3(0, 0.5f, 0), k.rng.range(0.8f, 2.0f), 0.0f,
                        k.rng.range(2.0f, 7.0f), 5, k.rng.range(0.0f, 3.0f));
    });
    // The limits of 50 leave room for a radius of up to 45. A segment under 100 long gets no
    // volcano, and as the step is at least 100, a second one needs a length of 200 or more.
    for (float z = 50.0f; z <= k.length - 50.0f; z += k.rng.range(100.0f, 120.0f)) {
        const float s = k.rng.value() < 0.5f ? -1.0f : 1.0f;
        const Vec3 base(s * k.rng.range(70.0f, 100.0f), 0.0f, z);
        const float r = k.rng.range(35.0f, 45.0f), h = k.rng.range(40.0f, 55.0f);
        k.props.setColor(rgb(0.2f, 0.15f, 0.14f));
        k.props.frustum(base, r, r * 0.18f, h, 10);
        k.glow.setColor(rgb(1.0f, 0.4f, 0.05f));
        // The lava begins just inside the crater's rim: with r = 40 the rim is at 7.2 and the lava
        // at 6.8, narrowing to 4 over its height of 0.6.
        k.glow.frustum(base + Vec3(0, h, 0), r * 0.17f, r * 0.1f, 0.6f, 10);
    }
}

void synthwave(SceneryKitBuilder& k) {
    terrain(k, {40, 100}, [](const Vec3&, float) { return rgb(0.1f, 0.03f, 0.18f); });
    // The glowing grid, lines along z and across.
    k.glow.setColor(rgb(1.0f, 0.2f, 0.85f));
    for (float s : {-1.0f, 1.0f})
        for (float x = 10.0f; x < 160.0f; x += 10.0f) {
            // These lines lie at 0.03 and the crossing ones below at 0.04, so the two sets do not
            // fight for the same depth where they meet.
            const std::array<Vec3, 4> q{
                Vec3(s * (x - 0.15f), 0.03f, 0.0f), Vec3(s * (x + 0.15f), 0.03f, 0.0f),
                Vec3(s * (x + 0.15f), 0.03f, k.length), Vec3(s * (x - 0.15f), 0.03f, k.length)};
            k.glow.faceToward(q, {0, 1, 0});
        }
    k.glow.setColor(rgb(0.2f, 0.8f, 1.0f));
    const int across = wholeRepeats(k.length, 10.0f);
    for (int i = 0; i < across; ++i) {
        // spaced leaves half a step at both ends, so the gap across the join to a segment of the
        // same length is one full step and the grid looks unbroken.
        const float z = spaced(k, i, across);
        for (float s : {-1.0f, 1.0f}) {
            const std::array<Vec3, 4> q{
                Vec3(s * 7.2f, 0.04f, z - 0.15f), Vec3(s * 160.0f, 0.04f, z - 0.15f),
                Vec3(s * 160.0f, 0.04f, z + 0.15f), Vec3(s * 7.2f, 0.04f, z + 0.15f)};
            k.glow.faceToward(q, {0, 1, 0});
        }
    }
    // Dark pyramids and mountains with neon edges.
    bothSides(k, 30.0f, 120.0f, 35.0f, 70.0f, 20.0f, [&](const Vec3& p) {
        const float r = k.rng.range(8.0f, 18.0f), h = k.rng.range(10.0f, 30.0f);
        k.props.setColor(rgb(0.08f, 0.02f, 0.14f));
        k.props.frustum(p, r, 0.0f, h, 4, 0.785f);
        k.glow.setColor(k.rng.value() < 0.5f ? rgb(0.2f, 0.9f, 1.0f) : rgb(1.0f, 0.3f, 0.9f));
        for (int i = 0; i < 4; ++i) {
            // The start angle and the radius must equal those given to frustum above, or the
            // glowing beams would leave the pyramid's edges. With r = 10 the first corner is about
            // 7.07 along both x and z.
            const float a = 0.785f + kTwoPi * i / 4.0f;
            k.glow.beam(p + Vec3(std::cos(a) * r, 0.0f, std::sin(a) * r), p + Vec3(0, h, 0), 0.35f);
        }
    });
    // Neon palms and pillars near the road.
    bothSides(k, 11.5f, 14.0f, 14.0f, 24.0f, 5.0f, [&](const Vec3& p) {
        if (k.rng.value() < 0.5f) {
            // The palm goes into the glow builder as a whole, so its trunk and leaves are both
            // drawn unlit.
            palm(k.glow, k.rng, p, k.rng.range(6.0f, 9.0f), rgb(0.2f, 1.0f, 0.6f),
                 rgb(1.0f, 0.3f, 0.8f));
        } else {
            k.props.setColor(rgb(0.12f, 0.05f, 0.2f));
            k.props.box(p + Vec3(-0.6f, 0, -0.6f), p + Vec3(0.6f, 9.0f, 0.6f));
            k.glow.setColor(rgb(1.0f, 0.85f, 0.3f));
            // The cap is 0.1 wider than the pillar on its four sides, so its glowing rim can be
            // seen from the road below.
            k.glow.box(p + Vec3(-0.7f, 9.0f, -0.7f), p + Vec3(0.7f, 9.4f, 0.7f));
        }
    });
}

void farm(SceneryKitBuilder& k) {
    // Crop rows along the road: green ridges on the left, ploughed furrows on the right.
    terrain(k, {9, 12, 30, 70, 120}, [](const Vec3& c, float) {
        // The crop colours fill |x| from 12 to 30, the band that holds the ridges added below,
        // whose middles run from 13 to 29.
        if (std::abs(c.x) < 12.0f || std::abs(c.x) > 30.0f) return rgb(0.5f, 0.62f, 0.3f);
        return c.x < 0.0f ? rgb(0.45f, 0.55f, 0.25f) : rgb(0.5f, 0.36f, 0.22f);
    });
    for (float s : {-1.0f, 1.0f})
        for (float x = 13.0f; x < 30.0f; x += 2.0f) {
            k.props.setColor(s < 0.0f ? vary(rgb(0.35f, 0.6f, 0.2f), k.rng, 0.1f)
                                      : rgb(0.42f, 0.3f, 0.18f));
            const float h = s < 0.0f ? 1.6f : 0.4f;
            // A ridge running the whole segment: the builder's x and z swapped, so the profile
            // is the ridge's cross-section and the extrusion runs along the road.
            const Mat4 saved = k.props.transform();
            // The matrix is given by columns: local x goes to world z, y stays, local z goes to
            // world x, and the last column moves the origin to the ridge's x at mid-length. From
            // there half a length each way covers the segment from end to end.
            k.props.setTransform(Mat4(Vec4(0, 0, 1, 0), Vec4(0, 1, 0, 0), Vec4(1, 0, 0, 0),
                                      Vec4(s * x, 0, k.length * 0.5f, 1)));
            const std::array<Vec2, 4> section{Vec2(-0.7f, 0.0f), Vec2(0.7f, 0.0f), Vec2(0.15f, h),
                                              Vec2(-0.15f, h)};
            k.props.taperedPrism(section, k.length * 0.5f, k.length * 0.5f, 0.0f, 1.0f);
            // Without this the barns, silos and fences added later would land in the ridge's
            // turned frame.
            k.props.setTransform(saved);
        }
    // The two yards sit at 0.4 and 0.7 of the length, so they keep their relative places in
    // segments of different lengths. At |x| = 38 they are behind the crops, which end at 30.
    const Vec3 yard = k.at(38.0f, k.length * 0.4f);
    barn(k.props, yard, faceRoad(yard.x), rgb(0.7f, 0.15f, 0.12f), rgb(0.3f, 0.3f, 0.32f));
    silo(k.props, yard + Vec3(10.0f, 0, 8.0f), 3.0f, 14.0f, rgb(0.85f, 0.85f, 0.82f),
         rgb(0.5f, 0.55f, 0.6f));
    silo(k.props, yard + Vec3(10.0f, 0, -2.0f), 2.5f, 11.0f, rgb(0.85f, 0.85f, 0.82f),
         rgb(0.5f, 0.55f, 0.6f));
    const Vec3 yard2 = k.at(-38.0f, k.length * 0.7f);
    barn(k.props, yard2, faceRoad(yard2.x), rgb(0.75f, 0.2f, 0.15f), rgb(0.35f, 0.3f, 0.3f));
    // Round hay bales lying on the verge.
    bothSides(k, 62.0f, 68.0f, 12.0f, 25.0f, 3.0f, [&](const Vec3& p) {
        k.props.setColor(rgb(0.85f, 0.72f, 0.35f));
        // The bale's axis lies across the road at 0.8, half its thickness of 1.6, so that it rests
        // on the ground.
        k.props.beam(p + Vec3(-0.7f, 0.8f, 0), p + Vec3(0.7f, 0.8f, 0), 1.6f);
    });
    // At |x| = 10 the fence stands between the clearance line and the first ridge, whose foot
    // reaches in to 12.3.
    fencePosts(k, 10.0f, 3.0f, rgb(0.95f, 0.95f, 0.95f));
    fencePosts(k, -10.0f, 3.0f, rgb(0.95f, 0.95f, 0.95f));
    bothSides(k, 80.0f, 130.0f, 30.0f, 60.0f, 6.0f, [&](const Vec3& p) {
        roundTree(k.props, p, k.rng.range(7.0f, 10.0f), 3.0f, rgb(0.28f, 0.5f, 0.2f),
                  rgb(0.4f, 0.28f, 0.16f));
    });
}

void oldTown(SceneryKitBuilder& k) {
    terrain(k, {9, 30, 60, 100}, [](const Vec3&, float) { return rgb(0.62f, 0.58f, 0.52f); });
    const std::array<Vec4, 5> walls{rgb(0.9f, 0.82f, 0.65f), rgb(0.8f, 0.55f, 0.4f),
                                    rgb(0.85f, 0.85f, 0.8f), rgb(0.7f, 0.75f, 0.6f),
                                    rgb(0.9f, 0.7f, 0.5f)};
    // Narrow tall houses shoulder to shoulder, steep dark roofs.
    for (float s : {-1.0f, 1.0f})
        for (float z = 1.0f; z < k.length - 7.0f;) {
            // The loop stops 7 before the segment's end and w is at most 7, so the last house
            // still ends inside the segment.
            const float w = k.rng.range(5.0f, 7.0f);
            // Once turned to the road, a house's own x runs along it, so w is its share of the
            // street and 8 its depth. z is the near edge, hence the half width added to find the
            // middle.
            house(k.props, k.at(s * 13.5f, z + w * 0.5f), {w, k.rng.range(7.0f, 12.0f), 8.0f},
                  k.rng.range(3.5f, 5.5f), faceRoad(s),
                  walls[static_cast<std::size_t>(k.rng.range(0, 5))], rgb(0.35f, 0.2f, 0.15f));
            // The gap of 0.1 keeps the side walls of neighbouring houses out of the same plane.
            z += w + 0.1f;
        }
    // The town wall behind, with crenellations, and towers along it.
    for (float s : {-1.0f, 1.0f}) {
        const int merlons = wholeRepeats(k.length, 3.0f);
        k.props.setColor(rgb(0.6f, 0.58f, 0.55f));
        for (int i = 0; i < merlons; ++i) {
            const float z0 = k.length * i / merlons, z1 = k.length * (i + 1) / merlons;
            k.props.box({s * 30.0f - 1.0f, 0.0f, z0}, {s * 30.0f + 1.0f, 9.0f, z1});
            // A merlon covers part of its span and leaves the rest open: for a span of 3 it runs
            // from 0.2 to 1.65. With whole spans along the length the rhythm continues into the
            // next segment.
            k.props.box({s * 30.0f - 1.0f, 9.0f, z0 + 0.2f},
                        {s * 30.0f + 1.0f, 10.2f, z0 + (z1 - z0) * 0.55f});
        }
        const int towers = wholeRepeats(k.length, 70.0f);
        // The towers stand on the wall's own line. Their radius of 3.5 takes in its half thickness
        // of 1, and the least height, 14, rises above the merlons at 10.2.
        for (int i = 0; i < towers; ++i)
            castleTower(k.props, k.at(s * 30.0f, spaced(k, i, towers)), 3.5f,
                        k.rng.range(14.0f, 20.0f), rgb(0.65f, 0.62f, 0.58f),
                        rgb(0.3f, 0.35f, 0.5f));
    }
    // A church spire over the roofs.
    const Vec3 church = k.at(-45.0f, k.length * 0.6f);
    k.props.setColor(rgb(0.75f, 0.72f, 0.66f));
    k.props.box(church + Vec3(-4, 0, -4), church + Vec3(4, 22, 4));
    k.props.setColor(rgb(0.2f, 0.4f, 0.35f));
    // The eight-sided spire is turned by 0.39, about half the 45 degrees between its corners, so
    // that flat sides line up with the walls. They are then 4.8 * cos(22.5) = 4.43 from the middle
    // and overhang the walls at 4.
    k.props.frustum(church + Vec3(0, 22, 0), 4.8f, 0.0f, 16.0f, 8, 0.39f);
    for (float s : {-1.0f, 1.0f}) {
        const int lamps = wholeRepeats(k.length, 18.0f);
        for (int i = 0; i < lamps; ++i)
            lampPost(k.props, k.glow, k.at(s * 9.6f, spaced(k, i, lamps)), 4.5f, faceRoad(s),
                     rgb(0.12f, 0.12f, 0.12f), rgb(1.0f, 0.85f, 0.55f));
    }
}

void spacePort(SceneryKitBuilder& k) {
    terrain(k, {9, 20, 40, 70, 110}, [](const Vec3&, float) { return rgb(0.56f, 0.6f, 0.66f); });
    // Glowing guide strips in the deck.
    k.glow.setColor(rgb(0.2f, 0.95f, 1.0f));
    for (float s : {-1.0f, 1.0f})
        for (float x : {8.0f, 24.0f}) {
            // The strips lie 0.03 above the level deck to keep out of its plane. The inner edge of
            // the nearer one is at 7.8, outside the clearance.
            const std::array<Vec3, 4> q{
                Vec3(s * x - 0.2f, 0.03f, 0.0f), Vec3(s * x + 0.2f, 0.03f, 0.0f),
                Vec3(s * x + 0.2f, 0.03f, k.length), Vec3(s * x - 0.2f, 0.03f, k.length)};
            k.glow.faceToward(q, {0, 1, 0});
        }
    // The largest radius of 9 fits the margin of 10 and, at the nearest spot of 17, leaves 8 to
    // the road's middle.
    bothSides(k, 17.0f, 40.0f, 30.0f, 55.0f, 10.0f, [&](const Vec3& p) {
        dome(k.props, p, k.rng.range(5.0f, 9.0f), rgb(0.85f, 0.88f, 0.92f));
    });
    bothSides(k, 10.0f, 20.0f, 25.0f, 40.0f, 4.0f, [&](const Vec3& p) {
        // Spires with glowing tips.
        const float h = k.rng.range(12.0f, 26.0f);
        k.props.setColor(rgb(0.7f, 0.72f, 0.78f));
        k.props.frustum(p, 1.2f, 0.3f, h, 6);
        k.glow.setColor(rgb(1.0f, 0.3f, 0.3f));
        // The ball's radius of 0.6 is more than the 0.4 it is raised, so it sinks 0.2 into the top
        // of the spire and the two stay joined.
        k.glow.ball(p + Vec3(0, h + 0.4f, 0), Vec3(0.6f), 1);
    });
    bothSides(k, 45.0f, 70.0f, 70.0f, 120.0f, 14.0f, [&](const Vec3& p) {
        // Landing pads: a disc with a glowing ring, sometimes a rocket on it.
        k.props.setColor(rgb(0.35f, 0.37f, 0.42f));
        k.props.frustum(p, 11.0f, 10.5f, 0.5f, 16);
        k.glow.setColor(rgb(1.0f, 0.75f, 0.2f));
        // The glowing disc lies on the pad's top at 0.5 and is smaller than the pad, 9.0 against
        // 10.5, so a dark border remains around it.
        k.glow.frustum(p + Vec3(0, 0.5f, 0), 9.0f, 8.4f, 0.08f, 16);
        // About six pads in ten get a rocket. It is raised by the pad's thickness of 0.5 so that
        // it stands on top.
        if (k.rng.value() < 0.6f)
            rocket(k.props, k.glow, p + Vec3(0, 0.5f, 0), k.rng.range(25.0f, 40.0f),
                   rgb(0.95f, 0.95f, 0.97f), rgb(0.85f, 0.2f, 0.15f));
    });
    bothSides(k, 80.0f, 110.0f, 50.0f, 90.0f, 10.0f, [&](const Vec3& p) {
        dish(k.props, p, k.rng.range(6.0f, 10.0f), faceRoad(p.x), rgb(0.9f, 0.9f, 0.92f));
    });
    // Hangars: long half-cylinders.
    scatter(k, -1.0f, 26.0f, 30.0f, 80.0f, 120.0f, 22.0f, [&](const Vec3& p) {
        const Mat4 saved = k.props.transform();
        // Swaps the y and z axes, so the frustum, normally built upward, lies along the road. It
        // starts 18 before the spot and is 36 long, within the margin of 22. Its axis is at ground
        // level, which leaves the lower half underground and a half cylinder in view.
        k.props.setTransform(Mat4(Vec4(1, 0, 0, 0), Vec4(0, 0, 1, 0), Vec4(0, 1, 0, 0),
                                  Vec4(p - Vec3(0, 0, 18.0f), 1)));
        k.props.setColor(rgb(0.6f, 0.63f, 0.68f));
        k.props.frustum({0, 0, 0}, 8.0f, 8.0f, 36.0f, 12);
        // Props added after this would otherwise be laid flat and moved with the hangar.
        k.props.setTransform(saved);
    });
}

// ---------------------------------------------------------------------------------------------

// How one place is made: its builder, its ground's detail texture, its fog and its road.
struct SceneryKitRecipe {
    const char* name;
    // A plain function pointer is enough because a place keeps no state between calls; what it
    // makes goes into the builder it is handed.
    void (*build)(SceneryKitBuilder&);
    GroundDetail detail;
    Vec4 fog;
    // Handed out as groundColor. The ground mesh takes its colours from the paint function
    // instead, so a change of palette has to be made in both.
    Vec4 ground;
    float fogStart, fogEnd;
    // Used in two ways: roadSceneryLook copies it into the kit and buildRoadSegment builds the
    // road mesh from it.
    RoadStyle road;
};

// RoadStyle is filled by position, so the parameters must keep the order of its members; two
// colours swapped there would still compile.
RoadStyle style(Vec4 tint, Vec4 line, Vec4 kerbA, Vec4 kerbB, Vec4 shoulder, bool glowing = false,
                float skirt = 0.6f) {
    return {tint, line, kerbA, kerbB, shoulder, glowing, skirt};
}

// A road's row is its index minus one, so reordering the rows changes which road shows which place
// and gives the moved places another seed. A missing row would still compile and leave a null
// build pointer at the end of the table.
const std::array<SceneryKitRecipe, kRoadCount>& kits() {
    const Vec4 white = rgb(0.95f, 0.95f, 0.92f), kerbW = rgb(0.9f, 0.9f, 0.9f),
               kerbR = rgb(0.8f, 0.15f, 0.12f), grey = rgb(0.55f, 0.55f, 0.55f);
    // Built on the first call and kept, so the references handed out stay valid for the rest of
    // the run.
    static const std::array<SceneryKitRecipe, kRoadCount> table{{
        {"countryside", countryside, GroundDetail::Grass, rgb(0.72f, 0.82f, 0.9f),
         rgb(0.36f, 0.62f, 0.25f), 36, 175,
         style(Vec4(1), white, kerbW, kerbR, rgb(0.4f, 0.55f, 0.28f))},
        {"seaside", seaside, GroundDetail::Sand, rgb(0.75f, 0.88f, 0.95f), rgb(0.96f, 0.88f, 0.66f),
         48, 175,
         style(rgb(1.05f, 1.0f, 0.95f), white, kerbW, rgb(0.2f, 0.5f, 0.9f),
               rgb(0.92f, 0.85f, 0.62f))},
        {"desert", desert, GroundDetail::Sand, rgb(0.95f, 0.85f, 0.68f), rgb(0.92f, 0.74f, 0.48f),
         30, 175,
         style(rgb(1.1f, 1.0f, 0.9f), rgb(0.98f, 0.85f, 0.3f), rgb(0.85f, 0.75f, 0.6f),
               rgb(0.7f, 0.45f, 0.3f), rgb(0.88f, 0.7f, 0.46f))},
        {"snowy pines", snowyPines, GroundDetail::Snow, rgb(0.85f, 0.9f, 0.97f),
         rgb(0.94f, 0.96f, 1.0f), 18, 165,
         style(rgb(0.95f, 0.97f, 1.05f), white, kerbW, rgb(0.9f, 0.25f, 0.2f),
               rgb(0.92f, 0.94f, 0.98f))},
        {"autumn forest", autumnForest, GroundDetail::Soil, rgb(0.9f, 0.76f, 0.6f),
         rgb(0.62f, 0.4f, 0.18f), 24, 175,
         style(Vec4(1), white, rgb(0.75f, 0.72f, 0.68f), rgb(0.6f, 0.58f, 0.55f),
               rgb(0.5f, 0.4f, 0.28f))},
        {"night city", nightCity, GroundDetail::Paving, rgb(0.08f, 0.08f, 0.16f),
         rgb(0.2f, 0.2f, 0.24f), 24, 175,
         style(rgb(0.7f, 0.7f, 0.8f), rgb(0.9f, 0.85f, 0.6f), rgb(0.5f, 0.5f, 0.55f),
               rgb(0.35f, 0.35f, 0.4f), rgb(0.3f, 0.3f, 0.34f))},
        {"suburbs", suburbs, GroundDetail::Grass, rgb(0.78f, 0.86f, 0.93f), rgb(0.4f, 0.66f, 0.3f),
         36, 175, style(Vec4(1), white, kerbW, grey, rgb(0.75f, 0.74f, 0.7f))},
        {"industrial port", industrialPort, GroundDetail::Paving, rgb(0.7f, 0.72f, 0.75f),
         rgb(0.62f, 0.62f, 0.6f), 24, 175,
         style(rgb(0.9f, 0.9f, 0.9f), rgb(0.98f, 0.85f, 0.2f), rgb(0.98f, 0.85f, 0.2f),
               rgb(0.15f, 0.15f, 0.15f), rgb(0.5f, 0.5f, 0.5f))},
        {"bridge over the bay", bridge, GroundDetail::Rock, rgb(0.7f, 0.82f, 0.92f),
         rgb(0.1f, 0.45f, 0.65f), 42, 175,
         style(Vec4(1), white, rgb(0.85f, 0.3f, 0.2f), rgb(0.85f, 0.3f, 0.2f),
               rgb(0.6f, 0.6f, 0.62f), false, 1.6f)},
        {"red canyon", canyon, GroundDetail::Rock, rgb(0.92f, 0.65f, 0.45f),
         rgb(0.72f, 0.32f, 0.18f), 24, 175,
         style(rgb(1.05f, 0.95f, 0.9f), white, rgb(0.85f, 0.6f, 0.4f), rgb(0.6f, 0.3f, 0.2f),
               rgb(0.78f, 0.52f, 0.34f))},
        {"rice terraces", riceTerraces, GroundDetail::Grass, rgb(0.8f, 0.9f, 0.82f),
         rgb(0.45f, 0.72f, 0.38f), 24, 175,
         style(Vec4(1), white, kerbW, rgb(0.3f, 0.6f, 0.3f), rgb(0.45f, 0.38f, 0.25f))},
        {"tulip fields", tulipFields, GroundDetail::Grass, rgb(0.82f, 0.87f, 0.96f),
         rgb(0.35f, 0.55f, 0.22f), 42, 175,
         style(Vec4(1), white, kerbW, rgb(1.0f, 0.55f, 0.1f), rgb(0.35f, 0.55f, 0.22f))},
        {"savanna", savanna, GroundDetail::Grass, rgb(0.96f, 0.82f, 0.58f), rgb(0.8f, 0.66f, 0.32f),
         36, 175,
         style(rgb(1.05f, 1.0f, 0.92f), white, rgb(0.85f, 0.75f, 0.5f), rgb(0.6f, 0.4f, 0.25f),
               rgb(0.72f, 0.55f, 0.3f))},
        {"alpine lake", alpineLake, GroundDetail::Grass, rgb(0.76f, 0.86f, 0.96f),
         rgb(0.42f, 0.65f, 0.3f), 36, 175,
         style(Vec4(1), white, kerbW, rgb(0.2f, 0.4f, 0.8f), rgb(0.5f, 0.55f, 0.4f))},
        {"tropical jungle", jungle, GroundDetail::Soil, rgb(0.48f, 0.62f, 0.45f),
         rgb(0.2f, 0.35f, 0.15f), 15, 143,
         style(rgb(0.9f, 0.95f, 0.9f), rgb(0.95f, 0.9f, 0.5f), rgb(0.6f, 0.6f, 0.5f),
               rgb(0.3f, 0.45f, 0.25f), rgb(0.35f, 0.3f, 0.2f))},
        {"volcanic fields", volcanic, GroundDetail::Rock, rgb(0.35f, 0.14f, 0.1f),
         rgb(0.2f, 0.17f, 0.16f), 18, 165,
         style(rgb(0.75f, 0.7f, 0.7f), rgb(1.0f, 0.55f, 0.15f), rgb(0.3f, 0.25f, 0.25f),
               rgb(1.0f, 0.4f, 0.1f), rgb(0.18f, 0.15f, 0.15f))},
        {"neon grid", synthwave, GroundDetail::Metal, rgb(0.16f, 0.03f, 0.26f),
         rgb(0.1f, 0.03f, 0.18f), 24, 175,
         style(rgb(0.45f, 0.35f, 0.6f), rgb(1.0f, 0.25f, 0.9f), rgb(0.2f, 0.9f, 1.0f),
               rgb(0.1f, 0.05f, 0.2f), rgb(0.12f, 0.04f, 0.2f), true)},
        {"farmland", farm, GroundDetail::Grass, rgb(0.85f, 0.86f, 0.76f), rgb(0.5f, 0.62f, 0.3f),
         36, 175, style(Vec4(1), white, kerbW, rgb(0.25f, 0.55f, 0.25f), rgb(0.55f, 0.45f, 0.3f))},
        {"old town", oldTown, GroundDetail::Paving, rgb(0.82f, 0.79f, 0.76f),
         rgb(0.62f, 0.58f, 0.52f), 24, 175,
         style(rgb(0.95f, 0.92f, 0.9f), white, rgb(0.7f, 0.68f, 0.64f), rgb(0.55f, 0.52f, 0.5f),
               rgb(0.62f, 0.58f, 0.52f))},
        {"space port", spacePort, GroundDetail::Metal, rgb(0.25f, 0.3f, 0.45f),
         rgb(0.56f, 0.6f, 0.66f), 30, 175,
         style(rgb(0.75f, 0.8f, 0.95f), rgb(0.3f, 0.95f, 1.0f), rgb(0.85f, 0.88f, 0.92f),
               rgb(0.2f, 0.8f, 1.0f), rgb(0.5f, 0.54f, 0.6f), true)},
    }};
    return table;
}

const SceneryKitRecipe& sceneryKitRecipe(int roadIndex) {
    // An index out of range falls back to the nearest end: 0 gives the first row and kRoadCount +
    // 1 the last.
    return kits()[static_cast<std::size_t>(std::clamp(roadIndex, 1, kRoadCount) - 1)];
}

void addLayer(std::vector<MeshLayer>& out, MeshBuilder& b,
              std::shared_ptr<const engine::Texture> tex, LayerShading shading) {
    // Places may leave builders unused. The countryside puts nothing into glow or water, so its
    // kit has two layers, and callers cannot count on a layer's position in the list.
    if (b.empty()) return;
    engine::Mesh m = b.finish();
    // The name is copied before the mesh is moved from below, as m.name can no longer be relied on
    // after that.
    const std::string name = m.name;
    out.push_back(
        {name, std::make_shared<const engine::Mesh>(std::move(m)), std::move(tex), shading});
}
}  // namespace

// Fills in the settings without building geometry, so layers stays empty. buildRoadScenery starts
// from the same call, which keeps the two in agreement.
SceneryKit roadSceneryLook(int roadIndex) {
    const SceneryKitRecipe& s = sceneryKitRecipe(roadIndex);
    SceneryKit kit;
    kit.name = s.name;
    kit.fogColor = s.fog;
    kit.groundColor = s.ground;
    kit.fogStart = s.fogStart;
    kit.fogEnd = s.fogEnd;
    kit.road = s.road;
    return kit;
}

SceneryKit buildRoadScenery(int roadIndex, float segmentLength) {
    const SceneryKitRecipe& s = sceneryKitRecipe(roadIndex);
    // Clamped in the same way as the recipe's index, so a road out of range also gets the seed of
    // the place it falls back to.
    const int index = std::clamp(roadIndex, 1, kRoadCount);
    SceneryKitBuilder k(segmentLength, kSeedBase + static_cast<std::uint64_t>(index));
    // Texture coordinates come from x and z alone. The texture therefore runs on from face to
    // face, and is stretched on steep ones.
    k.ground.setUvMapper(
        [](const Vec3& p, const Vec3&) { return Vec2(p.x, p.z) / kGroundTextureTile; });
    // This must come before the layers are made, since they are taken from what the call has put
    // into the four builders.
    s.build(k);
    SceneryKit kit = roadSceneryLook(roadIndex);
    addLayer(kit.layers, k.ground, groundTexture(s.detail), LayerShading::Lit);
    addLayer(kit.layers, k.props, nullptr, LayerShading::Lit);
    addLayer(kit.layers, k.glow, nullptr, LayerShading::Glow);
    addLayer(kit.layers, k.water, nullptr, LayerShading::Translucent);
    return kit;
}

std::vector<MeshLayer> buildRoadSegment(int roadIndex, float segmentLength) {
    // Uses the recipe that the scenery uses, so the road matches its place. Both need the same
    // segment length for their ends to line up.
    return buildRoadSurface(segmentLength, sceneryKitRecipe(roadIndex).road);
}

}  // namespace content
