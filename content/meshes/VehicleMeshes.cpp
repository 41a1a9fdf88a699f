#include "content/meshes/VehicleMeshes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "content/meshes/MeshBuilder.h"
#include "content/textures/DecalTextures.h"
#include "content/textures/VehiclePainter.h"
#include "engine/Math.h"

namespace content {

namespace {
using engine::Mesh;

using engine::kTwoPi;

// Lamps stand a little proud of the face they sit on, so they never fight it for depth.
constexpr float kLampProud = 0.04f;
// The back of a lamp box goes this far into the body, so no gap shows between lamp and face.
constexpr float kLampSink = 0.02f;
constexpr Vec4 kBeaconRed{1.0f, 0.12f, 0.1f, 1.0f};
constexpr Vec4 kBeaconBlue{0.15f, 0.4f, 1.0f, 1.0f};
constexpr Vec4 kBeaconAmber{1.0f, 0.62f, 0.08f, 1.0f};

// Even, so the light and dark rim slices alternate right round without two alike meeting at the
// seam; the hub takes half as many sides.
constexpr int kWheelSides = 12;
constexpr float kWheelProud = 0.06f;  // out of the body side, inside the mirrors' reach
constexpr float kRimRadius = 0.62f;   // of the tyre radius
constexpr float kHubRadius = 0.22f;
constexpr float kRimProud = 0.006f;
constexpr Vec4 kTread{0.17f, 0.17f, 0.18f, 1.0f};  // rubber, lighter than the asphalt's shade
constexpr Vec4 kRimLight{0.82f, 0.83f, 0.86f, 1.0f};
constexpr Vec4 kRimDark{0.42f, 0.43f, 0.47f, 1.0f};
constexpr Vec4 kHub{0.25f, 0.25f, 0.27f, 1.0f};

constexpr float kGlassSlope = 0.35f;   // |normal.z| above this on a cabin end is glass
constexpr float kWindowFrame = 0.07f;  // paint kept around a side window
constexpr float kPillar = 0.1f;
constexpr float kSeam = 0.025f;
constexpr float kArchGap = 0.07f;
constexpr int kArchSides = 16;
constexpr float kMirror = 0.13f;  // a car's mirrors' reach
// The touch volume stays this far inside the body's sides and its ends (the noses round off),
// so two cars touch by it only where their bodies show overlapping: a pass with a gap between
// them never does, and wheels or mirrors that brush past each other are let off.
constexpr float kHitSideInset = 0.03f;
constexpr float kHitEndInset = 0.15f;

// Just above y = 0, where the tyres touch the ground, so the card does not share a plane with a
// road at that height.
constexpr float kShadowHeight = 0.03f;
constexpr float kShadowSpread = 0.6f;  // the soft rim reaches this far beyond the body
constexpr float kShadowInset = 0.1f;   // and starts this far inside it
constexpr float kShadowDarkness = 0.8f;
// Measured from the highest painted part, which can be a roof sign or light rail and not the roof
// itself.
constexpr float kMarkerLift = 0.9f;  // over the roof
constexpr float kSpawnLift = 1.9f;

// A mesh with one role per triangle, kept in step by index. Whatever is added to the mesh directly
// must be tagged before the next piece goes in: tag() gives its role to all triangles that have
// none yet, and leaves earlier roles alone.
struct PaintedPart {
    MeshBuilder mesh;
    std::vector<PaintRole> roles;
    // Gives the triangles added since the last call their role.
    void tag(PaintRole r) { roles.resize(mesh.mesh().triangleCount(), r); }
    void box(const Vec3& lo, const Vec3& hi, PaintRole r) {
        mesh.box(lo, hi);
        tag(r);
    }
};

// A flat shape painted onto the atlas instead of modelled. Its coordinates depend on the view: (z,
// y) for Side, (x, y) for Front and Rear, (x, z) for Top, in the same metres-like units and origin
// as the meshes.
struct Mark {
    PaintView view;
    std::vector<Vec2> polygon;
    PaintRole role;
};

// Opposite corners of an axis-aligned box; lo must be the smaller on each axis, which is why
// mirrored lamps are sorted with min and max.
struct Lamp {
    Vec3 lo, hi;
};

struct Design {
    Design(std::string n, int c, Livery l) : name(std::move(n)), vehicleClass(c), livery(l) {}

    std::string name;
    int vehicleClass = 0;
    Livery livery;
    PaintedPart body;
    std::vector<PaintedPart> extras;
    std::vector<Mark> marks;
    float wheelRadius = 0.0f, wheelWidth = 0.0f;
    std::vector<WheelMount> wheels;
    std::vector<Lamp> head, tail;
    // Roof lamps, one mesh (and one flashing light) each.
    struct Beacon {
        // A borrowed pointer that the Design does not copy; the designs here pass string literals,
        // which outlive it.
        const char* name;
        Vec4 colour;
        std::vector<Lamp> lamps;
    };
    std::vector<Beacon> beacons;
    float sideHalfWidth = 0.0f;  // where the body's sides stand; the mirrors stand out of them

    void rect(PaintView v, Vec2 lo, Vec2 hi, PaintRole r) {
        marks.push_back({v, {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}, r});
    }
    void polygon(PaintView v, std::vector<Vec2> points, PaintRole r) {
        marks.push_back({v, std::move(points), r});
    }
};

// Both wheels of an axle, their hubs standing a little out of the body side, so the tyres
// read from behind.
void axle(Design& d, float halfWidth, float z, bool steerable) {
    // Works back from the outermost point of the wheel, the hub cap, which ends 3 * kRimProud
    // beyond the tyre's side. For the sedan x = 0.92 + 0.06 - 0.12 - 0.018 = 0.842, and the cap
    // ends at 0.842 + 0.12 + 0.018 = 0.98, exactly kWheelProud outside the body.
    const float x = halfWidth + kWheelProud - d.wheelWidth * 0.5f - 3.0f * kRimProud;
    d.wheels.push_back({{-x, d.wheelRadius, z}, steerable});
    d.wheels.push_back({{x, d.wheelRadius, z}, steerable});
}

// The dark wheel wells painted on the side, one per axle, over every other mark.
void arches(Design& d) {
    // One wheel of each pair is enough, as both have the same z and height.
    for (std::size_t i = 0; i < d.wheels.size(); i += 2) {
        std::vector<Vec2> ring;
        // Side marks run along z first, so the pivot's z becomes the horizontal coordinate.
        const Vec2 c(d.wheels[i].pivot.z, d.wheels[i].pivot.y);
        for (int k = 0; k < kArchSides; ++k) {
            const float a = kTwoPi * static_cast<float>(k) / kArchSides;
            ring.push_back(c + (d.wheelRadius + kArchGap) * Vec2(std::cos(a), std::sin(a)));
        }
        d.polygon(PaintView::Side, ring, PaintRole::Trim);
    }
}

// A convex outline moved inward by `by` on every edge.
std::vector<Vec2> inset(std::span<const Vec2> p, float by) {
    // Twice the signed area by the shoelace sum; only its sign is used, positive for a
    // counter-clockwise outline, so callers may give either direction.
    float area = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    const float turn =
        area > 0.0f ? 1.0f : -1.0f;  // inward is to the left of a counter-clockwise edge
    // Gives edge i, pushed inward, as a point and a unit direction. Two neighbouring points must
    // differ, or normalising the zero-length edge has no valid result.
    const auto shifted = [&](std::size_t i, Vec2& origin, Vec2& dir) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()];
        dir = glm::normalize(b - a);
        origin = a + Vec2(-dir.y, dir.x) * (by * turn);
    };
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 o0, d0, o1, d1;
        shifted((i + p.size() - 1) % p.size(), o0, d0);
        shifted(i, o1, d1);
        // Each new corner is where the shifted previous edge meets the shifted current one. For a
        // unit square inset by 0.1, corner (0, 0) has o0 = (0.1, 1), d0 = (0, -1), o1 = (0, 0.1),
        // d1 = (1, 0); den = 1 and t = 0.9, which gives (0.1, 0.1).
        const float den = d0.x * d1.y - d0.y * d1.x;
        const Vec2 w = o1 - o0;
        // Nearly parallel neighbours have no usable crossing, and dividing by a den close to zero
        // would throw the corner far away, so t stays 0.
        const float t = std::abs(den) < 1e-6f ? 0.0f : (w.x * d1.y - w.y * d1.x) / den;
        out.push_back(o0 + d0 * t);
    }
    return out;
}

// The lower body: a profile in (z, y) across the whole width.
void hull(Design& d, std::vector<Vec2> profile, float halfWidth) {
    // Equal half widths at both heights mean no taper, so the height range 0 to 1 has no effect on
    // the shape.
    d.body.mesh.taperedPrism(profile, halfWidth, halfWidth, 0.0f, 1.0f);
    d.body.tag(PaintRole::Paint);
}

// The cabin: corners rear-low, front-low, front-high, rear-high; it leans in toward the roof.
// Its sloped ends are glass where asked; the side windows are painted inset from its outline,
// split by pillars at the given z.
void cabin(Design& d, std::vector<Vec2> profile, float halfWidthLow, float halfWidthHigh,
           bool glassFront, bool glassRear, std::vector<float> pillars, bool sideWindows = true) {
    // Roles and triangles are in step here, so the old count is the index of the cabin's first
    // triangle, and the glass test below leaves the hull alone.
    const std::size_t first = d.body.roles.size();
    d.body.mesh.taperedPrism(profile, halfWidthLow, halfWidthHigh, profile[0].y, profile[2].y);
    d.body.tag(PaintRole::Paint);
    const Mesh& m = d.body.mesh.mesh();
    for (std::size_t t = first; t < d.body.roles.size(); ++t) {
        // Sides and roof have no z in their normals and stay paint. The sedan's windscreen rises
        // 0.595 over a run of 0.85, so nz is about 0.57 and passes; its rear screen gives about
        // -0.73.
        const float nz = m.vertices[m.indices[3 * t]].normal.z;
        if ((glassFront && nz > kGlassSlope) || (glassRear && nz < -kGlassSlope))
            d.body.roles[t] = PaintRole::Glass;
    }
    if (!sideWindows) return;
    // The glass goes down first and the pillars over it as paint. An empty pillar list leaves one
    // unbroken window.
    d.polygon(PaintView::Side, inset(profile, kWindowFrame), PaintRole::Glass);
    const float top = std::max(profile[2].y, profile[3].y);
    for (float z : pillars)
        d.rect(PaintView::Side, {z - kPillar * 0.5f, profile[0].y}, {z + kPillar * 0.5f, top},
               PaintRole::Paint);
}

// A thin vertical seam at z, with a handle behind it and below its top. At z = -0.3 and high =
// 0.84 the handle covers z -0.58 to -0.42 and y 0.67 to 0.72.
void door(Design& d, float z, float low, float high) {
    d.rect(PaintView::Side, {z - kSeam * 0.5f, low}, {z + kSeam * 0.5f, high}, PaintRole::Trim);
    constexpr float kHandleLength = 0.16f, kHandleHeight = 0.05f, kHandleBack = 0.12f,
                    kHandleDrop = 0.12f;
    d.rect(PaintView::Side, {z - kHandleBack - kHandleLength, high - kHandleDrop - kHandleHeight},
           {z - kHandleBack, high - kHandleDrop}, PaintRole::Chrome);
}

// Bumper, grille, plate and lamps on a car's nose (z = front), lamps just under `top`.
void carFront(Design& d, float halfWidth, float bottom, float top, float front) {
    constexpr float kBumper = 0.12f, kLampHeight = 0.11f, kLampGap = 0.04f, kPlate = 0.11f;
    d.rect(PaintView::Front, {-halfWidth, bottom}, {halfWidth, bottom + kBumper}, PaintRole::Trim);
    // The sedan passes bottom 0.3 and top 0.66, so its lamps stand from y 0.51 to 0.62 and from x
    // 0.48 to 0.81 on each side. The painted patch behind is kLampGap larger all round and shows
    // as a dark or bright rim around the solid lamp.
    const float lampTop = top - kLampGap, lampLow = lampTop - kLampHeight;
    const float inner = halfWidth * 0.52f, outer = halfWidth * 0.88f;
    d.rect(PaintView::Front, {-outer - kLampGap, lampLow - kLampGap}, {-inner + kLampGap, top},
           PaintRole::Lamp);
    d.rect(PaintView::Front, {inner - kLampGap, lampLow - kLampGap}, {outer + kLampGap, top},
           PaintRole::Lamp);
    // The grille fills the space between the two lamp patches and starts where the bumper ends, so
    // top must be more than 0.16 above bottom for it to have any height.
    d.rect(PaintView::Front, {-inner + 2 * kLampGap, bottom + kBumper},
           {inner - 2 * kLampGap, lampTop}, PaintRole::Trim);
    d.rect(PaintView::Front, {-inner + 3 * kLampGap, lampTop - kLampGap},
           {inner - 3 * kLampGap, lampTop}, PaintRole::Chrome);
    // Painted after bumper and grille because it overlaps both: on the sedan it covers y 0.34 to
    // 0.45, and the bumper gives way to the grille at 0.42.
    d.rect(PaintView::Front, {-0.22f, bottom + kLampGap}, {0.22f, bottom + kLampGap + kPlate},
           PaintRole::Plate);
    // On the left side s * outer is the smaller x, on the right s * inner is, hence the min and
    // max.
    for (float s : {-1.0f, 1.0f})
        d.head.push_back({{std::min(s * inner, s * outer), lampLow, front - kLampSink},
                          {std::max(s * inner, s * outer), lampTop, front + kLampProud}});
}

// The counterpart of carFront() at the tail, where outward is toward smaller z, so the proud and
// sunk sides of the lamp boxes swap. The plate sits above the bumper here instead of across it.
void carRear(Design& d, float halfWidth, float bottom, float top, float rear) {
    constexpr float kBumper = 0.12f, kLampHeight = 0.13f, kLampGap = 0.04f, kPlate = 0.12f;
    d.rect(PaintView::Rear, {-halfWidth, bottom}, {halfWidth, bottom + kBumper}, PaintRole::Trim);
    const float lampTop = top - kLampGap, lampLow = lampTop - kLampHeight;
    const float inner = halfWidth * 0.58f, outer = halfWidth * 0.92f;
    d.rect(PaintView::Rear, {-outer - kLampGap, lampLow - kLampGap}, {-inner + kLampGap, top},
           PaintRole::Lamp);
    d.rect(PaintView::Rear, {inner - kLampGap, lampLow - kLampGap}, {outer + kLampGap, top},
           PaintRole::Lamp);
    d.rect(PaintView::Rear, {-0.24f, bottom + kBumper}, {0.24f, bottom + kBumper + kPlate},
           PaintRole::Plate);
    for (float s : {-1.0f, 1.0f})
        d.tail.push_back({{std::min(s * inner, s * outer), lampLow, rear - kLampProud},
                          {std::max(s * inner, s * outer), lampTop, rear + kLampSink}});
}

// Wing mirrors: the widest points of a vehicle, `reach` out of its sides at height `y`, their
// front face at `z`.
void mirrors(Design& d, float halfWidth, float y, float z, float reach) {
    constexpr float kHeight = 0.11f, kDepth = 0.1f;
    d.sideHalfWidth = std::max(d.sideHalfWidth, halfWidth);
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side * (halfWidth - kSeam), x1 = side * (halfWidth + reach);
        d.body.box({std::min(x0, x1), y, z - kDepth}, {std::max(x0, x1), y + kHeight, z},
                   PaintRole::Paint);
    }
}

// The shape every three-box or two-box car shares.
struct CarShape {
    // Heights are measured from the ground and z from the middle of the car, forward positive. The
    // shapes below are filled by position, so moving or inserting a field shifts the meaning of
    // the numbers after it.
    float length, halfWidth, clearance, belt, roof;
    float noseLength, noseDrop, tailLength, tailDrop;  // how the bonnet and boot round off
    float screenLow, screenHigh, backHigh, backLow;    // cabin corners along z
    float cabinLean;                                   // half width lost from belt to roof
    float wheelRadius, wheelWidth, frontAxle, rearAxle;
};

void car(Design& d, const CarShape& s) {
    const float f = s.length * 0.5f, r = -f;
    // Goes counter-clockwise in (z, y) from the rear bottom. The sedan's outline is (-2.2, 0.3),
    // (2.2, 0.3), (2.2, 0.66), (1.9, 0.84), (-2.08, 0.84), (-2.2, 0.72).
    std::vector<Vec2> profile{{r, s.clearance}, {f, s.clearance}, {f, s.belt - s.noseDrop}};
    if (s.noseLength > 0.0f) profile.push_back({f - s.noseLength, s.belt});
    profile.push_back({r + s.tailLength, s.belt});
    // Skipped at zero drop, where a car without tail length would repeat the point just added.
    if (s.tailDrop > 0.0f) profile.push_back({r, s.belt - s.tailDrop});
    hull(d, profile, s.halfWidth);
    // Half a frame below the belt, so the cabin is rooted in the hull. With the windows inset by a
    // full frame their lower edge then lies half a frame above the belt: 0.805 and 0.875 on the
    // sedan, whose belt is 0.84.
    const float base = s.belt - kWindowFrame * 0.5f;
    const float middle = (s.screenLow + s.backLow) * 0.5f;
    // The cabin is kSeam narrower than the hull at its base, so their sides do not share a plane
    // where they overlap.
    cabin(d, {{s.backLow, base}, {s.screenLow, base}, {s.screenHigh, s.roof}, {s.backHigh, s.roof}},
          s.halfWidth - kSeam, s.halfWidth - s.cabinLean, true, true, {middle});
    constexpr float kBumperHeight = 0.16f, kBumperDepth = 0.12f, kBumperProud = 0.05f,
                    kBumperInset = 0.03f;
    // Each bumper runs from 0.12 inside the end to 0.05 outside it, z 2.08 to 2.25 at the sedan's
    // front. The car is therefore 0.1 longer overall than its length field says.
    for (float end : {f, r}) {
        const float out = end > 0.0f ? kBumperProud : -kBumperProud;
        const float in = end > 0.0f ? -kBumperDepth : kBumperDepth;
        d.body.box(
            {-s.halfWidth + kBumperInset, s.clearance - 0.02f, std::min(end + in, end + out)},
            {s.halfWidth - kBumperInset, s.clearance + kBumperHeight,
             std::max(end + in, end + out)},
            PaintRole::Trim);
    }
    constexpr float kMirrorBack = 0.18f;
    mirrors(d, s.halfWidth, s.belt + 0.04f, s.screenLow - kMirrorBack, kMirror);
    // Set before the axle() calls below, which place the hubs from these values.
    d.wheelRadius = s.wheelRadius;
    d.wheelWidth = s.wheelWidth;
    axle(d, s.halfWidth, s.frontAxle, true);
    axle(d, s.halfWidth, s.rearAxle, false);
    const float sill = s.clearance + 0.1f;
    door(d, s.screenLow - 0.1f, sill, s.belt);
    door(d, middle, sill, s.belt);
    carFront(d, s.halfWidth, s.clearance, s.belt - s.noseDrop, f);
    carRear(d, s.halfWidth, s.clearance, s.belt - s.tailDrop, r);
}

constexpr CarShape kHatchback{3.8f, 0.88f, 0.3f,  0.86f,  1.5f,  0.42f, 0.24f, 0.0f,  0.06f,
                              0.7f, -0.1f, -1.7f, -1.86f, 0.14f, 0.32f, 0.22f, 1.22f, -1.22f};
// Shared by the plain sedan, the taxi and the police car, so a change here moves all three, along
// with the signs, bands and light bar placed from its fields.
constexpr CarShape kSedan{4.4f,  0.92f, 0.3f,  0.84f,  1.4f,  0.3f,  0.24f, 0.18f, 0.12f,
                          0.95f, 0.1f,  -1.0f, -1.55f, 0.17f, 0.34f, 0.24f, 1.42f, -1.38f};
constexpr CarShape kSports{4.3f,  0.98f,  0.22f, 0.7f,   1.1f, 0.75f, 0.26f, 0.12f, 0.05f,
                           0.45f, -0.45f, -1.0f, -1.85f, 0.2f, 0.35f, 0.28f, 1.38f, -1.36f};

// Short and tall with an upright hatch, a black roof and a spoiler over the rear screen: from
// behind it reads apart from the long, low sedan.
Design hatchback() {
    Design d{"hatchback", 1, {{0.55f, 0.8f, 0.18f, 1.0f}, {0.12f, 0.12f, 0.14f, 1.0f}}};
    const CarShape& s = kHatchback;
    car(d, s);
    const float lean = s.halfWidth - s.cabinLean;
    // Top marks take x and z: this covers the flat roof, z -1.7 to -0.1, at the width the cabin
    // has left after leaning in.
    d.rect(PaintView::Top, {-lean, s.backHigh}, {lean, s.screenHigh}, PaintRole::Accent);
    constexpr float kSpoilerDepth = 0.3f, kSpoilerHeight = 0.07f;
    d.body.box({-lean, s.roof - 0.02f, s.backHigh - 0.06f},
               {lean, s.roof + kSpoilerHeight, s.backHigh + kSpoilerDepth}, PaintRole::Accent);
    return d;
}

// Long and low with a boot: its tail lamps joined by a red bar across the boot lid.
Design sedan(std::string name, int vehicleClass, Livery livery) {
    Design d{std::move(name), vehicleClass, livery};
    car(d, kSedan);
    // The height at which the boot's edge meets the tail, the same value car() gives carRear() as
    // the top of the lamps.
    const float r = -kSedan.length * 0.5f, top = kSedan.belt - kSedan.tailDrop;
    constexpr float kBarHeight = 0.05f, kBarDrop = 0.08f;
    // The same share of the half width as the inner lamp edge in carRear(), so the bar ends where
    // the lamps begin. Its y of 0.59 to 0.64 lies within their 0.55 to 0.68. In the tail list it
    // joins their mesh and lights with them.
    const float inner = kSedan.halfWidth * 0.58f;
    d.tail.push_back({{-inner, top - kBarDrop - kBarHeight, r - kLampProud},
                      {inner, top - kBarDrop, r + kLampSink}});
    return d;
}

Design taxi() {
    Design d = sedan("taxi", 3, {{1.0f, 0.78f, 0.08f, 1.0f}, {0.08f, 0.08f, 0.08f, 1.0f}});
    // The chequered band along the doors.
    constexpr float kBandLow = 0.6f, kBandHigh = 0.7f, kSquare = 0.1f;
    const float f = kSedan.length * 0.5f;
    // The lower row takes the even columns and the loop after it the odd ones in the upper row,
    // each square 0.1 long and 0.05 high. The condition stops before a square would run past the
    // nose.
    for (int i = 0; - f + (i + 1) * kSquare <= f; i += 2)
        d.rect(PaintView::Side, {-f + i * kSquare, kBandLow},
               {-f + (i + 1) * kSquare, kBandHigh - kSquare * 0.5f}, PaintRole::Accent);
    for (int i = 1; - f + (i + 1) * kSquare <= f; i += 2)
        d.rect(PaintView::Side, {-f + i * kSquare, kBandHigh - kSquare * 0.5f},
               {-f + (i + 1) * kSquare, kBandHigh}, PaintRole::Accent);
    // The roof sign is its own painted piece.
    PaintedPart sign;
    constexpr float kSignHalf = 0.38f, kSignDepth = 0.16f, kSignHeight = 0.24f;
    const float roofMid = (kSedan.screenHigh + kSedan.backHigh) * 0.5f;
    // Sunk 0.02 into the roof so no gap shows under it. The sign raises the top of the bounds to
    // 1.64, and the marker and spawn points rise with it.
    sign.box({-kSignHalf, kSedan.roof - 0.02f, roofMid - kSignDepth},
             {kSignHalf, kSedan.roof + kSignHeight, roofMid + kSignDepth}, PaintRole::Sign);
    d.extras.push_back(std::move(sign));
    for (PaintView v : {PaintView::Front, PaintView::Rear})
        for (int i = 0; i < 6; ++i) {
            // Six dark blocks stand in for lettering, alternating between two heights. They run
            // from x = -0.32 to 0.33 and y = 1.45 to 1.59, inside the sign's face and above the
            // roof, so they touch nothing else.
            const float x0 = -kSignHalf + 0.06f + i * 0.11f;
            const float y0 = kSedan.roof + 0.05f + (i % 2) * 0.07f;
            d.rect(v, {x0, y0}, {x0 + 0.1f, y0 + 0.07f}, PaintRole::Accent);
        }
    return d;
}

Design police() {
    // White over the dark road, navy doors and a chequered band across the boot.
    Design d = sedan("police car", 7, {{0.95f, 0.95f, 0.95f, 1.0f}, {0.06f, 0.12f, 0.42f, 1.0f}});
    constexpr int kSquares = 8;
    // Eight squares across the full width of 1.84 make each 0.23 wide, starting with the light
    // role on the left.
    const float square = 2.0f * kSedan.halfWidth / kSquares;
    constexpr float kBandLow = 0.42f, kBandTop = 0.54f, kPlateHalf = 0.24f;
    for (int i = 0; i < kSquares; ++i)
        d.rect(PaintView::Rear, {-kSedan.halfWidth + i * square, kBandLow},
               {-kSedan.halfWidth + (i + 1) * square, kBandTop},
               i % 2 ? PaintRole::Accent : PaintRole::Sign);
    // The band has just covered the plate that carRear() painted, so it is painted again on the
    // same rectangle: y 0.42 to 0.54, 0.24 to each side.
    d.rect(PaintView::Rear, {-kPlateHalf, kBandLow}, {kPlateHalf, kBandTop}, PaintRole::Plate);
    // Navy doors between the screen pillar and the boot.
    d.rect(PaintView::Side, {kSedan.backLow + 0.05f, kSedan.clearance + 0.12f},
           {kSedan.screenLow - 0.12f, kSedan.belt - 0.02f}, PaintRole::Accent);
    // The stripe over the doors stays dark, the handles on top again.
    door(d, kSedan.screenLow - 0.1f, kSedan.clearance + 0.1f, kSedan.belt);
    // The same seam position, sill and belt that car() used, so these lie exactly over the ones
    // the navy panel hid.
    door(d, (kSedan.screenLow + kSedan.backLow) * 0.5f, kSedan.clearance + 0.1f, kSedan.belt);
    // Light bar on the roof: a dark rail with a red and a blue lamp.
    constexpr float kBarHalf = 0.62f, kBarDepth = 0.14f, kBarHeight = 0.08f, kLampHeight = 0.12f;
    const float mid = (kSedan.screenHigh + kSedan.backHigh) * 0.5f;
    d.body.box({-kBarHalf, kSedan.roof - 0.02f, mid - kBarDepth},
               {kBarHalf, kSedan.roof + kBarHeight, mid + kBarDepth}, PaintRole::Trim);
    const float y0 = kSedan.roof + kBarHeight, y1 = y0 + kLampHeight;
    // Red and blue are separate entries so each gets its own mesh and can flash in turn. They
    // leave a gap of 0.12 at the middle, and their feet go slightly into the rail.
    d.beacons.push_back({"beacon red",
                         kBeaconRed,
                         {{{-kBarHalf + 0.04f, y0 - kLampSink, mid - kBarDepth + 0.03f},
                           {-0.06f, y1, mid + kBarDepth - 0.03f}}}});
    d.beacons.push_back({"beacon blue",
                         kBeaconBlue,
                         {{{0.06f, y0 - kLampSink, mid - kBarDepth + 0.03f},
                           {kBarHalf - 0.04f, y1, mid + kBarDepth - 0.03f}}}});
    return d;
}

Design sportsCar() {
    Design d{"sports car", 5, {{0.55f, 0.18f, 0.85f, 1.0f}, {0.96f, 0.96f, 0.96f, 1.0f}}};
    car(d, kSports);
    // Twin racing stripes over the bonnet, roof and boot.
    const float f = kSports.length * 0.5f;
    // Front and Rear get the stripes again below, since a Top mark alone does not reach faces
    // painted from those views.
    for (float s : {-1.0f, 1.0f})
        d.rect(PaintView::Top, {s * 0.12f, -f}, {s * 0.3f, f}, PaintRole::Accent);
    for (PaintView v : {PaintView::Front, PaintView::Rear})
        for (float s : {-1.0f, 1.0f})
            d.rect(v, {std::min(s * 0.12f, s * 0.3f), kSports.belt - 0.1f},
                   {std::max(s * 0.12f, s * 0.3f), kSports.roof}, PaintRole::Accent);
    // Rear wing on two posts.
    constexpr float kWingHalf = 0.88f, kWingLow = 0.9f, kWingHigh = 0.96f, kWingDepth = 0.3f;
    // The wing starts a little ahead of the tail. The posts begin 0.06 under the belt, inside the
    // hull, and end exactly at the wing's underside, so the three boxes read as joined.
    const float r = -f + 0.08f;
    for (float s : {-1.0f, 1.0f})
        d.body.box({s * 0.55f - 0.04f, kSports.belt - 0.06f, r + 0.05f},
                   {s * 0.55f + 0.04f, kWingLow, r + 0.17f}, PaintRole::Trim);
    d.body.box({-kWingHalf, kWingLow, r}, {kWingHalf, kWingHigh, r + kWingDepth}, PaintRole::Paint);
    return d;
}

Design pickup() {
    Design d{"pickup", 4, {{0.1f, 0.55f, 0.55f, 1.0f}, {0.85f, 0.85f, 0.82f, 1.0f}}};
    constexpr float kHalf = 1.0f, kLength = 5.0f, kClear = 0.42f, kBelt = 1.05f, kRoof = 1.78f;
    constexpr float kBedTop = 1.45f, kBedFront = -0.82f, kWall = 0.1f;
    const float f = kLength * 0.5f, r = -f;
    hull(d, {{r, kClear}, {f, kClear}, {f, 0.85f}, {f - 0.4f, kBelt}, {r, kBelt}}, kHalf);
    // Both ends pass the glass slope, and with no pillars the side window stays whole.
    cabin(d, {{-0.72f, kBelt - 0.04f}, {0.95f, kBelt - 0.04f}, {0.35f, kRoof}, {-0.66f, kRoof}},
          kHalf - kSeam, kHalf - 0.14f, true, true, {});
    // The bed: side walls, the tailgate and the wall behind the cab.
    for (float s : {-1.0f, 1.0f})
        d.body.box({std::min(s * kHalf, s * (kHalf - kWall)), kBelt - 0.02f, r},
                   {std::max(s * kHalf, s * (kHalf - kWall)), kBedTop, kBedFront},
                   PaintRole::Paint);
    // The tailgate and the wall behind the cab fit between the side walls instead of running
    // through them, so their ends do not show on the outside.
    d.body.box({-kHalf + kWall, kBelt - 0.02f, r}, {kHalf - kWall, kBedTop, r + kWall},
               PaintRole::Paint);
    d.body.box({-kHalf + kWall, kBelt - 0.02f, kBedFront - kWall},
               {kHalf - kWall, kBedTop, kBedFront}, PaintRole::Paint);
    // The bed has no floor box of its own; the hull's top is darkened between the walls, z -2.4 to
    // -0.92.
    d.rect(PaintView::Top, {-kHalf + kWall, r + kWall}, {kHalf - kWall, kBedFront - kWall},
           PaintRole::Trim);
    mirrors(d, kHalf, kBelt + 0.04f, 0.72f, kMirror);
    d.wheelRadius = 0.4f;
    d.wheelWidth = 0.28f;
    axle(d, kHalf, 1.65f, true);
    axle(d, kHalf, -1.6f, false);
    door(d, 0.85f, kClear + 0.12f, kBelt);
    d.rect(PaintView::Side, {r, kBelt - 0.16f}, {f - 0.3f, kBelt - 0.1f}, PaintRole::Accent);
    carFront(d, kHalf, kClear, 0.85f, f);
    carRear(d, kHalf, kClear, kBedTop - 0.05f, r);
    // A works pickup: a rail over the cab with an amber hazard lamp at each end.
    constexpr float kRailHalf = 0.7f, kRailDepth = 0.12f, kRailHeight = 0.07f, kHazard = 0.2f;
    // The rail stands over the roof's flat part, which runs from z -0.66 to 0.35, and the lamps
    // rise 0.13 above it.
    const float mid = -0.2f, top = kRoof + kRailHeight, lampTop = top + 0.13f;
    d.body.box({-kRailHalf, kRoof - 0.02f, mid - kRailDepth}, {kRailHalf, top, mid + kRailDepth},
               PaintRole::Trim);
    for (float s : {-1.0f, 1.0f}) {
        const float inner = s * (kRailHalf - kHazard), outer = s * (kRailHalf - 0.02f);
        // Both lamps carry the same name and colour but are separate entries, so each end has its
        // own mesh and light.
        d.beacons.push_back({"hazard lamp",
                             kBeaconAmber,
                             {{{std::min(inner, outer), top - kLampSink, mid - kRailDepth + 0.02f},
                               {std::max(inner, outer), lampTop, mid + kRailDepth - 0.02f}}}});
    }
    return d;
}

Design van() {
    Design d{"van", 6, {{0.93f, 0.93f, 0.9f, 1.0f}, {0.1f, 0.35f, 0.8f, 1.0f}}};
    constexpr float kHalf = 1.02f, kLength = 4.9f, kClear = 0.36f, kBelt = 1.05f, kRoof = 2.1f;
    const float f = kLength * 0.5f, r = -f;
    hull(d, {{r, kClear}, {f, kClear}, {f, 0.82f}, {f - 0.38f, kBelt}, {r, kBelt}}, kHalf);
    const float screenLow = f - 0.45f, screenHigh = f - 1.25f;
    // The back is almost upright and would pass the slope test, so rear glass is switched off and
    // the doors stay painted. Side windows are off too, as the automatic ones would glaze the
    // whole length of the load space.
    cabin(d,
          {{r, kBelt - 0.04f}, {screenLow, kBelt - 0.04f}, {screenHigh, kRoof}, {r + 0.04f, kRoof}},
          kHalf, kHalf - 0.06f, true, false, {}, false);
    // Only the cab has side windows; a sliding door and a band behind it.
    d.polygon(PaintView::Side,
              {{0.75f, kBelt + 0.08f},
               {screenLow - 0.2f, kBelt + 0.08f},
               {screenHigh + 0.08f, kRoof - 0.12f},
               {0.75f, kRoof - 0.12f}},
              PaintRole::Glass);
    d.rect(PaintView::Side, {r, 0.62f}, {f, 0.78f}, PaintRole::Accent);
    d.rect(PaintView::Rear, {-kHalf, 0.62f}, {kHalf, 0.78f}, PaintRole::Accent);
    mirrors(d, kHalf, kBelt + 0.1f, screenLow - 0.2f, 0.1f);
    d.wheelRadius = 0.36f;
    d.wheelWidth = 0.26f;
    axle(d, kHalf, 1.6f, true);
    axle(d, kHalf, -1.55f, false);
    door(d, 0.72f, kClear + 0.1f, kRoof - 0.1f);
    door(d, -0.6f, kClear + 0.1f, kRoof - 0.1f);
    // Two panes, x -0.9 to -0.04 and 0.04 to 0.9, leave a painted strip in which the door seam
    // below fits.
    for (float s : {-1.0f, 1.0f})
        d.rect(PaintView::Rear, {s < 0 ? -kHalf + 0.12f : 0.04f, 1.45f},
               {s < 0 ? -0.04f : kHalf - 0.12f, kRoof - 0.12f}, PaintRole::Glass);
    d.rect(PaintView::Rear, {-0.02f, kClear}, {0.02f, kRoof}, PaintRole::Trim);
    carFront(d, kHalf, kClear, 0.82f, f);
    // A top of 1.25 keeps the tail lamps under the door windows, which start at 1.45.
    carRear(d, kHalf, kClear, 1.25f, r);
    return d;
}

Design truck() {
    Design d{"truck", 8, {{0.16f, 0.58f, 0.26f, 1.0f}, {0.95f, 0.95f, 0.93f, 1.0f}}};
    // Narrow enough to sweep the start screen's range without riding onto the kerb.
    constexpr float kHalf = 1.12f, kLength = 9.6f, kCabBack = 2.75f, kCabRoof = 3.0f;
    const float f = kLength * 0.5f, r = -f;
    d.body.box({-0.85f, 0.45f, r}, {0.85f, 0.95f, f - 0.2f}, PaintRole::Trim);  // chassis
    // The hull serves as the whole cab here, from z 2.75 to 4.8. There is no cabin() call, so the
    // glass comes from the marks further down and not from the slope of a face.
    hull(d,
         {{kCabBack, 0.55f}, {f, 0.55f}, {f, 2.05f}, {f - 0.22f, kCabRoof}, {kCabBack, kCabRoof}},
         kHalf);
    // Wind deflector over the cab, up to the trailer's roof.
    d.body.mesh.taperedPrism(std::vector<Vec2>{{kCabBack, kCabRoof - 0.02f},
                                               {f - 0.9f, kCabRoof - 0.02f},
                                               {kCabBack + 0.3f, 3.55f},
                                               {kCabBack, 3.55f}},
                             kHalf - 0.08f, kHalf - 0.16f, kCabRoof, 3.55f);
    // The deflector went straight into the mesh, past box(), so it needs its own tag before
    // another part is added.
    d.body.tag(PaintRole::Paint);
    d.rect(PaintView::Front, {-kHalf + 0.12f, 1.95f}, {kHalf - 0.12f, 2.85f}, PaintRole::Glass);
    d.rect(PaintView::Side, {f - 1.35f, 1.95f}, {f - 0.35f, 2.8f}, PaintRole::Glass);
    d.rect(PaintView::Front, {-0.75f, 0.95f}, {0.75f, 1.75f}, PaintRole::Trim);
    // Bars 0.05 high at steps of 0.15, the last from 1.62 to 1.67, all within the dark grille
    // painted just before.
    for (int i = 0; i < 5; ++i)
        d.rect(PaintView::Front, {-0.7f, 1.02f + i * 0.15f}, {0.7f, 1.07f + i * 0.15f},
               PaintRole::Chrome);
    door(d, f - 1.45f, 0.7f, kCabRoof - 0.1f);
    // The trailer: a separate painted box, repainted with the cab.
    PaintedPart trailer;
    constexpr float kTrailerLow = 1.0f, kTrailerHigh = 3.6f, kTrailerFront = 2.55f;
    // Ends 0.2 behind the cab, so the two read as separate pieces. Its base role is the accent and
    // the stripes on it take the paint role, the reverse of the cab.
    trailer.box({-kHalf, kTrailerLow, r}, {kHalf, kTrailerHigh, kTrailerFront}, PaintRole::Accent);
    d.extras.push_back(std::move(trailer));
    d.rect(PaintView::Side, {r + 0.5f, 2.0f}, {kTrailerFront - 0.5f, 2.6f}, PaintRole::Paint);
    d.rect(PaintView::Side, {r + 0.5f, 1.75f}, {kTrailerFront - 0.5f, 1.85f}, PaintRole::Paint);
    d.rect(PaintView::Rear, {-0.03f, kTrailerLow}, {0.03f, kTrailerHigh}, PaintRole::Trim);
    mirrors(d, kHalf, 2.1f, f - 0.4f, kMirror);
    d.wheelRadius = 0.52f;
    d.wheelWidth = 0.36f;
    axle(d, kHalf, f - 1.05f, true);
    axle(d, kHalf, -2.75f, false);
    axle(d, kHalf, -3.95f, false);
    carFront(d, kHalf, 0.55f, 0.9f, f);
    carRear(d, kHalf, 0.55f, 1.0f, r);
    return d;
}

Design bus() {
    Design d{"bus", 9, {{0.95f, 0.52f, 0.1f, 1.0f}, {0.96f, 0.96f, 0.94f, 1.0f}}};
    constexpr float kHalf = 1.12f, kLength = 10.2f, kClear = 0.4f, kRoof = 3.05f;
    constexpr float kWindowLow = 1.55f, kWindowHigh = 2.6f, kBay = 1.25f;
    const float f = kLength * 0.5f, r = -f;
    // One hull is the whole body; windows, doors and screens are all marks on it.
    hull(d, {{r, kClear}, {f, kClear}, {f, 2.7f}, {f - 0.3f, kRoof}, {r + 0.1f, kRoof}, {r, 2.9f}},
         kHalf);
    d.rect(PaintView::Side, {r, kWindowHigh + 0.1f}, {f, kRoof}, PaintRole::Accent);
    d.rect(PaintView::Side, {r + 0.3f, kWindowLow}, {f - 1.5f, kWindowHigh}, PaintRole::Glass);
    // Starts one bay in and stops before the window's front edge, so pillars stand at z -3.55,
    // -2.3, -1.05, 0.2, 1.45 and 2.7.
    for (float z = r + 0.3f + kBay; z < f - 1.5f; z += kBay)
        d.rect(PaintView::Side, {z - kPillar * 0.5f, kWindowLow}, {z + kPillar * 0.5f, kWindowHigh},
               PaintRole::Paint);
    // Doors: front and middle, glazed top to bottom.
    for (float z : {f - 1.35f, -0.45f}) {
        // Doors come after the windows and pillars because the middle one, z -0.45 to 0.5, has to
        // cover the glass and the pillar at 0.2. The accent band added afterwards runs across both
        // doors.
        d.rect(PaintView::Side, {z, kClear + 0.15f}, {z + 0.95f, kWindowHigh}, PaintRole::Trim);
        d.rect(PaintView::Side, {z + 0.06f, kClear + 0.3f}, {z + 0.45f, kWindowHigh - 0.06f},
               PaintRole::Glass);
        d.rect(PaintView::Side, {z + 0.5f, kClear + 0.3f}, {z + 0.89f, kWindowHigh - 0.06f},
               PaintRole::Glass);
    }
    d.rect(PaintView::Side, {r, 1.25f}, {f, 1.38f}, PaintRole::Accent);
    d.rect(PaintView::Front, {-kHalf + 0.1f, 1.2f}, {kHalf - 0.1f, 2.6f}, PaintRole::Glass);
    d.rect(PaintView::Front, {-kHalf + 0.3f, 2.66f}, {kHalf - 0.3f, 2.92f}, PaintRole::Sign);
    d.rect(PaintView::Rear, {-kHalf + 0.2f, 2.0f}, {kHalf - 0.2f, 2.7f}, PaintRole::Glass);
    d.rect(PaintView::Top, {-kHalf, r}, {kHalf, f}, PaintRole::Accent);
    mirrors(d, kHalf, 2.3f, f - 0.1f, kMirror);
    d.wheelRadius = 0.52f;
    d.wheelWidth = 0.34f;
    // At z = 3.1 the wheel arch reaches 0.59 forward, to 3.69, just short of the front door at
    // 3.75.
    axle(d, kHalf, f - 2.0f, true);
    axle(d, kHalf, r + 2.3f, false);
    carFront(d, kHalf, kClear, 1.1f, f);
    carRear(d, kHalf, kClear, 1.2f, r);
    return d;
}

// One wheel centred on its hub serves both sides of the vehicle, so it has a rim and hub on either
// face.
Mesh wheelMesh(float radius, float width) {
    MeshBuilder b("wheel");
    // Built upright (axis along y), then laid on its side: the builder keeps faces outward
    // through the swap of x and y.
    b.setTransform(Mat4(Vec4(0, 1, 0, 0), Vec4(1, 0, 0, 0), Vec4(0, 0, 1, 0), Vec4(0, 0, 0, 1)));
    b.setColor(kTread);
    b.frustum({0.0f, -width * 0.5f, 0.0f}, radius, radius, width, kWheelSides);
    for (float side : {-1.0f, 1.0f}) {
        // The rim disc lies slightly outside the tyre's flat side, which would otherwise share its
        // plane and flicker.
        const float y = side * (width * 0.5f + kRimProud);
        // Alternate spoke colours so a spinning wheel shows it turns.
        for (int i = 0; i < kWheelSides; ++i) {
            const float a0 = kTwoPi * i / kWheelSides, a1 = kTwoPi * (i + 1) / kWheelSides;
            const float rr = radius * kRimRadius;
            const std::array<Vec3, 3> t{Vec3(0.0f, y, 0.0f),
                                        Vec3(std::cos(a0) * rr, y, std::sin(a0) * rr),
                                        Vec3(std::cos(a1) * rr, y, std::sin(a1) * rr)};
            b.setColor(i % 2 ? kRimDark : kRimLight);
            b.faceToward(t, {0.0f, side, 0.0f});
        }
        b.setColor(kHub);
        // The height takes the sign of the side, so the hub grows outward on both faces. It ends 3
        // * kRimProud beyond the tyre, the amount axle() allows for.
        b.frustum({0.0f, y, 0.0f}, radius * kHubRadius, radius * kHubRadius * 0.7f,
                  side * kRimProud * 2.0f, kWheelSides / 2);
    }
    return b.finish();
}

std::shared_ptr<const Mesh> lampMesh(const char* name, const std::vector<Lamp>& lamps,
                                     const Vec4& colour) {
    // All boxes of one list share a mesh and a colour, so they can only be lit together.
    MeshBuilder b(name);
    b.setColor(colour);
    for (const Lamp& l : lamps) b.box(l.lo, l.hi);
    return std::make_shared<const Mesh>(b.finish());
}

// The footprint's card in three by three pieces, dark over the body a little inside its
// outline and fading to nothing around it: its outer corners carry no alpha.
std::shared_ptr<const Mesh> shadowMesh(const Vec3& lo, const Vec3& hi) {
    MeshBuilder b("shadow");
    // A car whose bounds reach x = -1.05 to 1.05 with its mirrors gets columns at -1.65, -0.95,
    // 0.95 and 1.65. The bounds must be wider than twice the inset, or the middle columns would
    // cross.
    const std::array<float, 4> xs{lo.x - kShadowSpread, lo.x + kShadowInset, hi.x - kShadowInset,
                                  hi.x + kShadowSpread};
    const std::array<float, 4> zs{lo.z - kShadowSpread, lo.z + kShadowInset, hi.z - kShadowInset,
                                  hi.z + kShadowSpread};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            const std::array<Vec3, 4> q{
                Vec3(xs[i], kShadowHeight, zs[j]), Vec3(xs[i + 1], kShadowHeight, zs[j]),
                Vec3(xs[i + 1], kShadowHeight, zs[j + 1]), Vec3(xs[i], kShadowHeight, zs[j + 1])};
            b.faceToward(q, {0.0f, 1.0f, 0.0f});
        }
    Mesh m = b.finish();
    const auto inner = [](float v, const std::array<float, 4>& at) {
        return v > at[0] && v < at[3];
    };
    // Alpha is set per vertex once the mesh is built: the four middle grid points are dark and
    // those on the outer edge are clear, so blending across the pieces makes the soft rim. The
    // strict comparison works because positions hold the very floats of xs and zs.
    for (engine::Vertex& v : m.vertices)
        v.color = Vec4(0.0f, 0.0f, 0.0f,
                       inner(v.position.x, xs) && inner(v.position.z, zs) ? kShadowDarkness : 0.0f);
    return std::make_shared<const Mesh>(std::move(m));
}

VehicleModel finish(Design& d) {
    arches(d);
    VehicleModel m;
    m.name = d.name;
    m.vehicleClass = d.vehicleClass;
    std::vector<Mesh> painted;
    painted.push_back(d.body.mesh.finish());
    for (PaintedPart& e : d.extras) painted.push_back(e.mesh.finish());
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Mesh& p : painted) {
        lo = glm::min(lo, p.bounds().min());
        hi = glm::max(hi, p.bounds().max());
    }
    const VehiclePaintAtlas atlas(lo, hi);
    for (Mesh& p : painted)
        for (engine::Vertex& v : p.vertices) {
            v.uv = atlas.uv(v.position, v.normal);
            v.color = Vec4(1.0f);  // the paint carries every colour
        }
    for (bool forbidden : {false, true}) {
        VehiclePainter painter(atlas, d.livery, forbidden);
        painter.addFaces(painted[0], d.body.roles);
        for (std::size_t i = 0; i < d.extras.size(); ++i)
            painter.addFaces(painted[i + 1], d.extras[i].roles);
        for (const Mark& k : d.marks) painter.addMark(k.view, k.polygon, k.role);
        (forbidden ? m.nonHittableCarTexture : m.originalTexture) =
            painter.paintLater(d.name + (forbidden ? " forbidden" : " paint"));
    }
    m.body = std::make_shared<const Mesh>(std::move(painted[0]));
    for (std::size_t i = 1; i < painted.size(); ++i)
        m.paintedExtras.push_back(std::make_shared<const Mesh>(std::move(painted[i])));
    m.wheel = std::make_shared<const Mesh>(wheelMesh(d.wheelRadius, d.wheelWidth));
    m.wheels = d.wheels;
    m.headLights = lampMesh("head lights", d.head, kHeadLampColour);
    m.tailLights = lampMesh("tail lights", d.tail, kTailLampColour);
    for (const Design::Beacon& b : d.beacons)
        m.beacons.push_back(lampMesh(b.name, b.lamps, b.colour));
    m.shadow = shadowMesh(lo, hi);
    const float side = (d.sideHalfWidth > 0.0f ? d.sideHalfWidth : hi.x) - kHitSideInset;
    m.touchBox = engine::Bounds::fromMinMax({-side, lo.y, lo.z + kHitEndInset},
                                            {side, hi.y, hi.z - kHitEndInset});
    m.wholeBox = engine::Bounds::fromMinMax(lo, hi);
    m.markerPoint = {0.0f, hi.y + kMarkerLift, 0.0f};
    m.spawnpoint = {0.0f, hi.y + kSpawnLift, 0.0f};
    return m;
}

Design design(VehicleKind kind) {
    switch (kind) {
        case VehicleKind::Hatchback:
            return hatchback();
        case VehicleKind::Sedan:
            return sedan("sedan", 2, {{0.16f, 0.36f, 0.82f, 1.0f}, {0.8f, 0.82f, 0.86f, 1.0f}});
        case VehicleKind::Taxi:
            return taxi();
        case VehicleKind::Pickup:
            return pickup();
        case VehicleKind::SportsCar:
            return sportsCar();
        case VehicleKind::Van:
            return van();
        case VehicleKind::PoliceCar:
            return police();
        case VehicleKind::Truck:
            return truck();
        case VehicleKind::Bus:
            return bus();
    }
    // Reached only by a value that is none of the cases, so a valid design is still returned.
    return hatchback();
}
}  // namespace

// The table must follow the numbering of VehicleKind, as the kind is used as an index without a
// range check. The views point at literals, so they stay valid after the call.
std::string_view vehicleName(VehicleKind kind) {
    constexpr std::array<std::string_view, kVehicleKinds.size()> kNames{
        "hatchback", "sedan", "taxi", "pickup", "sports car", "van", "police car", "truck", "bus"};
    return kNames[static_cast<std::size_t>(kind)];
}

// Builds everything anew on each call and hands the result to the caller; vehicleModel() is the
// one that remembers.
VehicleModel buildVehicle(VehicleKind kind) {
    Design d = design(kind);
    return finish(d);
}

const VehicleModel& vehicleModel(VehicleKind kind) {
    // Slots are filled on first request and not cleared afterwards, so a returned reference stays
    // good while the program runs. Filling a slot takes no lock, so first requests for a kind must
    // not overlap on different threads.
    static std::array<std::optional<VehicleModel>, kVehicleKinds.size()> made;
    auto& slot = made[static_cast<std::size_t>(kind)];
    if (!slot) slot = buildVehicle(kind);
    return *slot;
}

}  // namespace content
