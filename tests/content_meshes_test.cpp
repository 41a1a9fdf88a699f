// The procedural meshes and textures: well-formed geometry, vehicles of the documented sizes
// with their pieces where the rig expects them, paints that repaint, road segments and
// scenery that tile and keep off the road, and textures that repeat without seams.
// Set SKIDRA_PREVIEW_DIR to also write the contact sheets the views are checked on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

#include "content/meshes/BigTyres.h"
#include "content/meshes/ContactSheet.h"
#include "content/meshes/FinishArch.h"
#include "content/meshes/MeshPreview.h"
#include "content/meshes/RoadLayout.h"
#include "content/meshes/SceneryKitCatalogue.h"
#include "content/meshes/VehicleMeshes.h"
#include "content/textures/DecalTextures.h"
#include "content/textures/GroundTextures.h"
#include "content/textures/VehiclePainter.h"

namespace {
using namespace content;
using engine::Mesh;
using engine::Texture;

constexpr float kEps = 1e-3f;

void savePreview(const Texture& image, const std::string& file) {
    if (const char* dir = std::getenv("SKIDRA_PREVIEW_DIR"))
        MeshPreview::savePng(image, std::string(dir) + "/" + file);
}

// Indices in range, unit normals that agree with each triangle's winding, bounds that hold the
// vertices exactly.
void expectWellFormed(const Mesh& m, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(m.vertices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    engine::Vec3 lo(1e30f), hi(-1e30f);
    for (const auto& v : m.vertices) {
        ASSERT_NEAR(glm::length(v.normal), 1.0f, kEps);
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    EXPECT_LT(glm::length(m.bounds().min() - lo), kEps);
    EXPECT_LT(glm::length(m.bounds().max() - hi), kEps);
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const auto& a = m.vertices[m.indices[t]];
        const auto& b = m.vertices[m.indices[t + 1]];
        const auto& c = m.vertices[m.indices[t + 2]];
        const engine::Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(n) < 1e-6f) continue;
        ASSERT_GT(glm::dot(glm::normalize(n), a.normal), 0.99f)
            << "triangle " << t / 3 << " winds against its normal";
    }
}

bool near(const engine::Vec4& a, const engine::Vec4& b, float tol) {
    return glm::length(engine::Vec3(a - b)) < tol;
}

bool powerOfTwoSmall(const Texture& t) {
    const auto pow2 = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    return pow2(t.width) && pow2(t.height) && t.width <= 256 && t.height <= 256;
}

// The (x, y) of a mesh's vertices lying on the plane z = at, rounded to millimetres.
std::set<std::pair<int, int>> crossSection(const Mesh& m, float at) {
    std::set<std::pair<int, int>> s;
    for (const auto& v : m.vertices)
        if (std::abs(v.position.z - at) < kEps)
            s.insert({static_cast<int>(std::lround(v.position.x * 1000)),
                      static_cast<int>(std::lround(v.position.y * 1000))});
    return s;
}

const MeshLayer* layer(const std::vector<MeshLayer>& layers, const std::string& name) {
    for (const MeshLayer& l : layers)
        if (l.name == name) return &l;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

TEST(ContentMeshesVehicles, EveryPieceIsWellFormedAndPaintedThroughItsAtlas) {
    for (VehicleKind kind : kVehicleKinds) {
        const VehicleModel& v = vehicleModel(kind);
        const std::string name(vehicleName(kind));
        expectWellFormed(*v.body, name + " body");
        expectWellFormed(*v.wheel, name + " wheel");
        expectWellFormed(*v.headLights, name + " head lights");
        expectWellFormed(*v.tailLights, name + " tail lights");
        expectWellFormed(*v.shadow, name + " shadow");
        for (const auto& b : v.beacons) expectWellFormed(*b, name + " beacon");
        std::vector<const Mesh*> painted{v.body.get()};
        for (const auto& e : v.paintedExtras) {
            expectWellFormed(*e, name + " extra");
            painted.push_back(e.get());
        }
        ASSERT_TRUE(v.originalTexture && v.nonHittableCarTexture);
        EXPECT_TRUE(powerOfTwoSmall(*v.originalTexture));
        EXPECT_EQ(v.originalTexture->width, v.nonHittableCarTexture->width);
        // Every painted vertex is white (the paint carries the colour) and maps into the atlas.
        // The forbidden paint turns most faces red or striped; the normal paint has no such red.
        int faces = 0, redBefore = 0, redAfter = 0;
        for (const Mesh* m : painted)
            for (std::size_t t = 0; t < m->indices.size(); t += 3) {
                engine::Vec2 uv(0.0f);
                for (int k = 0; k < 3; ++k) {
                    const auto& vx = m->vertices[m->indices[t + k]];
                    EXPECT_EQ(vx.color, engine::Vec4(1.0f));
                    EXPECT_TRUE(vx.uv.x >= 0.0f && vx.uv.x <= 1.0f && vx.uv.y >= 0.0f &&
                                vx.uv.y <= 1.0f)
                        << name;
                    uv += vx.uv / 3.0f;
                }
                const int px = static_cast<int>(uv.x * v.originalTexture->width),
                          py = static_cast<int>(uv.y * v.originalTexture->height);
                const auto warning = [](const engine::Vec4& c) {
                    return near(c, VehiclePainter::kForbiddenRed, 0.05f) ||
                           near(c, VehiclePainter::kWarningStripe, 0.05f);
                };
                ++faces;
                redBefore +=
                    near(v.originalTexture->pixel(px, py), VehiclePainter::kForbiddenRed, 0.05f);
                redAfter += warning(v.nonHittableCarTexture->pixel(px, py));
            }
        EXPECT_EQ(redBefore, 0) << name;
        EXPECT_GT(redAfter, faces * 4 / 10) << name;
    }
}

TEST(ContentMeshesVehicles, SizesWheelsAndLampsSitWhereTheRigExpects) {
    struct Size {
        VehicleKind kind;
        engine::Vec3 lo, hi;  // ranges of the body's width, height (top) and length
    };
    const engine::Vec3 carLo(1.7f, 1.0f, 3.6f), carHi(2.25f, 1.7f, 4.6f);
    const std::vector<Size> sizes{
        {VehicleKind::Hatchback, carLo, carHi},
        {VehicleKind::Sedan, carLo, carHi},
        {VehicleKind::Taxi, carLo, carHi},
        {VehicleKind::SportsCar, carLo, {2.25f, 1.2f, 4.6f}},
        {VehicleKind::PoliceCar, carLo, carHi},
        {VehicleKind::Pickup, {1.9f, 1.6f, 4.6f}, {2.3f, 2.0f, 5.2f}},
        {VehicleKind::Van, {1.9f, 1.9f, 4.6f}, {2.3f, 2.3f, 5.2f}},
        {VehicleKind::Truck, {2.3f, 2.6f, 9.0f}, {2.7f, 3.8f, 11.0f}},
        {VehicleKind::Bus, {2.3f, 2.6f, 9.0f}, {2.7f, 3.8f, 11.0f}},
    };
    int lastClass = 0;
    for (const Size& s : sizes) {
        const VehicleModel& v = vehicleModel(s.kind);
        SCOPED_TRACE(v.name);
        engine::Vec3 lo = v.body->bounds().min(), hi = v.body->bounds().max();
        for (const auto& e : v.paintedExtras) {
            lo = glm::min(lo, e->bounds().min());
            hi = glm::max(hi, e->bounds().max());
        }
        const engine::Vec3 measured(hi.x - lo.x, hi.y, hi.z - lo.z);
        for (int a = 0; a < 3; ++a) {
            EXPECT_GE(measured[a], s.lo[a]) << "axis " << a;
            EXPECT_LE(measured[a], s.hi[a]) << "axis " << a;
        }
        EXPECT_NEAR(lo.x + hi.x, 0.0f, kEps);  // centred across
        EXPECT_NEAR(lo.z + hi.z, 0.0f, 0.1f);  // and along
        EXPECT_GT(lo.y, 0.0f);                 // clear of the ground

        // The wheel turns about its centre: its box is centred on the pivot, axle along x.
        const engine::Bounds& w = v.wheel->bounds();
        EXPECT_LT(glm::length(w.center), kEps);
        EXPECT_LT(w.extents.x, w.extents.y);
        EXPECT_NEAR(w.extents.y, w.extents.z, kEps);
        ASSERT_GE(v.wheels.size(), 4u);
        float frontZ = -1e9f;
        for (const WheelMount& m : v.wheels) {
            EXPECT_NEAR(m.pivot.y - w.extents.y, 0.0f, kEps);  // on the ground
            EXPECT_LE(std::abs(m.pivot.x) + w.extents.x, hi.x + kEps);
            frontZ = std::max(frontZ, m.pivot.z);
        }
        for (const WheelMount& m : v.wheels) EXPECT_EQ(m.steerable, m.pivot.z == frontZ);

        constexpr float kLampReach = 0.1f;  // lamps may sit just behind a bumper
        EXPECT_GE(v.headLights->bounds().max().z, hi.z - kLampReach);
        EXPECT_LE(v.tailLights->bounds().min().z, lo.z + kLampReach);
        EXPECT_GT(v.markerPoint.y, hi.y);
        EXPECT_GT(v.spawnpoint.y, v.markerPoint.y);
        EXPECT_GE(v.shadow->bounds().size().x, measured.x);
        // The contact shadow is dark under the body and fades to nothing at its rim.
        float darkest = 0.0f;
        for (const auto& vx : v.shadow->vertices) {
            const bool rim = std::abs(vx.position.x) >= v.shadow->bounds().extents.x - kEps;
            if (rim) {
                EXPECT_EQ(vx.color.a, 0.0f);
            }
            darkest = std::max(darkest, vx.color.a);
            EXPECT_EQ(engine::Vec3(vx.color), engine::Vec3(0.0f));
        }
        EXPECT_GT(darkest, 0.5f);
    }
    for (VehicleKind kind : kVehicleKinds) {
        EXPECT_GT(vehicleModel(kind).vehicleClass, lastClass) << vehicleName(kind);
        lastClass = vehicleModel(kind).vehicleClass;
    }
}

// Lamps that were buried in the body would not show: seen from the front the head lamps
// glow, from behind the tail lamps do. Beacons show from above.
TEST(ContentMeshesVehicles, LampsShowFromTheirSides) {
    std::vector<Texture> front, back;
    const auto count = [](const Texture& t, const engine::Vec4& c) {
        int n = 0;
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x) n += near(t.pixel(x, y), c, 0.02f);
        return n;
    };
    for (VehicleKind kind : kVehicleKinds) {
        const VehicleModel& v = vehicleModel(kind);
        front.push_back(renderVehicleView(v, {0.6f, 0.35f, 1.0f}, 240, 180, false));
        back.push_back(
            renderVehicleView(v, {0.6f, 0.35f, -1.0f}, 240, 180, kind == VehicleKind::Sedan));
        constexpr int kSeen = 8, kMostly = 4;  // pixels; the lamps of the far end may peep round
        const int headFront = count(front.back(), kHeadLampColour),
                  tailFront = count(front.back(), kTailLampColour);
        const int headBack = count(back.back(), kHeadLampColour),
                  tailBack = count(back.back(), kTailLampColour);
        EXPECT_GE(headFront, kSeen) << v.name;
        EXPECT_GT(headFront, kMostly * tailFront) << v.name;
        EXPECT_GE(tailBack, kSeen) << v.name;
        EXPECT_GT(tailBack, kMostly * headBack) << v.name;
        if (!v.beacons.empty()) {
            const Texture top = renderVehicleView(v, {0.2f, 1.0f, 0.3f}, 240, 180, false);
            for (const auto& b : v.beacons)
                EXPECT_GE(count(top, b->vertices.front().color), 8) << v.name;
        }
    }
    savePreview(tileImages(front, 3), "vehicles_front.png");
    savePreview(tileImages(back, 3), "vehicles_back.png");
}

// ---------------------------------------------------------------------------------------------

class ContentMeshesRoadSurface : public ::testing::TestWithParam<float> {};

TEST_P(ContentMeshesRoadSurface, SpansTheSegmentAndTilesEndToEnd) {
    const float length = GetParam();
    for (const MeshLayer& l : buildRoadSurface(length, RoadStyle{})) {
        expectWellFormed(*l.mesh, l.name);
        const engine::Bounds& b = l.mesh->bounds();
        EXPECT_NEAR(b.min().z, 0.0f, kEps) << l.name;
        EXPECT_NEAR(b.max().z, length, kEps) << l.name;
        EXPECT_LE(b.max().x, kPropClearance + kEps) << l.name;
        EXPECT_GE(b.min().x, -kPropClearance - kEps) << l.name;
        EXPECT_EQ(crossSection(*l.mesh, 0.0f), crossSection(*l.mesh, length)) << l.name;
    }
    const auto layers = buildRoadSurface(length, RoadStyle{});
    const MeshLayer* asphalt = layer(layers, "asphalt");
    const MeshLayer* marks = layer(layers, "road marks");
    ASSERT_TRUE(asphalt && marks);
    // The car's whole range, body included, is on asphalt at the height a car stands on.
    EXPECT_LE(asphalt->mesh->bounds().min().x, -(4.25f + 1.0f));
    EXPECT_GE(asphalt->mesh->bounds().max().x, 4.25f + 1.0f);
    EXPECT_NEAR(asphalt->mesh->bounds().max().y, kRoadSurfaceY, kEps);
    // No paint runs down the middle of a lane.
    for (const auto& v : marks->mesh->vertices)
        for (float lane : {3.6f, 1.27f, -1.27f, -3.6f})
            ASSERT_GT(std::abs(v.position.x - lane), 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ContentMeshesRoadSurface,
                         ::testing::Values(200.0f, 237.5f, 260.0f));

class ContentMeshesScenery : public ::testing::TestWithParam<int> {};

TEST_P(ContentMeshesScenery, KeepsOffTheRoadAndJoinsSegmentsOfAnyLength) {
    const int road = GetParam();
    constexpr float kShort = 200.0f, kLong = 250.0f;
    const SceneryKit a = buildRoadScenery(road, kShort);
    const SceneryKit b = buildRoadScenery(road, kLong);
    SCOPED_TRACE(a.name);
    ASSERT_TRUE(layer(a.layers, "ground") && layer(a.layers, "props"));
    std::size_t triangles = 0;
    for (const SceneryKit* kit : {&a, &b}) {
        const float length = kit == &a ? kShort : kLong;
        for (const MeshLayer& l : kit->layers) {
            expectWellFormed(*l.mesh, l.name);
            triangles += kit == &a ? l.mesh->triangleCount() : 0;
            if (l.name == "ground") continue;
            for (const auto& v : l.mesh->vertices) {
                const auto& p = v.position;
                ASSERT_FALSE(std::abs(p.x) < kPropClearance - kEps && p.y > kEps &&
                             p.y < kOverheadClearance)
                    << l.name << " on the road at " << p.x << ", " << p.y << ", " << p.z;
                // Rails and cables that meet the next segment's may overhang by their thickness.
                constexpr float kOverhang = 0.2f;
                ASSERT_TRUE(p.z >= -kOverhang && p.z <= length + kOverhang)
                    << l.name << " past the segment at z " << p.z;
            }
        }
    }
    EXPECT_LT(triangles, 40000u);
    // A segment's far edge meets the near edge of the next one, whatever their lengths.
    for (const char* name : {"ground", "water"}) {
        const MeshLayer* la = layer(a.layers, name);
        const MeshLayer* lb = layer(b.layers, name);
        if (!la) continue;
        ASSERT_TRUE(lb);
        EXPECT_FALSE(crossSection(*la->mesh, 0.0f).empty()) << name;
        EXPECT_EQ(crossSection(*la->mesh, kShort), crossSection(*lb->mesh, 0.0f)) << name;
        EXPECT_EQ(crossSection(*lb->mesh, kLong), crossSection(*la->mesh, 0.0f)) << name;
    }
    // Made from a fixed seed: the same road and length give the same vertices.
    const SceneryKit again = buildRoadScenery(road, kShort);
    ASSERT_EQ(again.layers.size(), a.layers.size());
    for (std::size_t i = 0; i < a.layers.size(); ++i) {
        const Mesh& m0 = *a.layers[i].mesh;
        const Mesh& m1 = *again.layers[i].mesh;
        ASSERT_EQ(m0.vertices.size(), m1.vertices.size());
        for (std::size_t k = 0; k < m0.vertices.size(); ++k)
            ASSERT_EQ(m0.vertices[k].position, m1.vertices[k].position);
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, ContentMeshesScenery, ::testing::Range(1, kRoadCount + 1));

// Twenty places, not one place twenty times: each view differs clearly from every other, and
// each kit has its own name and fog.
TEST(ContentMeshesPlaces, EveryRoadIsItsOwnPlace) {
    constexpr int kWidth = 160, kHeight = 120;
    constexpr float kMinDifference = 0.06f;  // mean channel difference over the picture
    std::vector<Texture> views;
    std::set<std::string> names;
    std::set<std::tuple<float, float, float>> fogs;
    for (int road = 1; road <= kRoadCount; ++road) {
        views.push_back(renderRoadView(road, kWidth, kHeight));
        const SceneryKit kit = buildRoadScenery(road, kRowLength);
        names.insert(kit.name);
        fogs.insert({kit.fogColor.x, kit.fogColor.y, kit.fogColor.z});
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kRoadCount));
    EXPECT_EQ(fogs.size(), static_cast<std::size_t>(kRoadCount));
    for (std::size_t i = 0; i < views.size(); ++i)
        for (std::size_t j = i + 1; j < views.size(); ++j) {
            double sum = 0.0;
            for (std::size_t k = 0; k < views[i].pixels.size(); ++k)
                sum += std::abs(views[i].pixels[k] - views[j].pixels[k]);
            EXPECT_GT(sum / views[i].pixels.size() / 255.0, kMinDifference)
                << "Road_" << i + 1 << " and Road_" << j + 1;
        }
    if (std::getenv("SKIDRA_PREVIEW_DIR")) {
        std::vector<Texture> big;
        for (int road = 1; road <= kRoadCount; ++road)
            big.push_back(renderRoadView(road, 400, 300));
        savePreview(tileImages(big, 4), "roads.png");
    }
}

// ---------------------------------------------------------------------------------------------

TEST(ContentMeshesFinish, ArchSpansTheRoadAboveTheTallestVehicle) {
    const FinishArchModel arch = buildFinishArch();
    expectWellFormed(*arch.posts, "posts");
    expectWellFormed(*arch.banner, "banner");
    expectWellFormed(*arch.line, "line");
    float tallest = 0.0f;
    for (VehicleKind kind : kVehicleKinds)
        tallest = std::max(tallest, vehicleModel(kind).spawnpoint.y);
    EXPECT_GT(arch.banner->bounds().min().y, tallest);
    EXPECT_GE(arch.banner->bounds().size().x, 2.0f * kAsphaltHalfWidth);
    for (const auto& v : arch.posts->vertices) EXPECT_GT(std::abs(v.position.x), kKerbOuterX);
    EXPECT_GE(arch.line->bounds().size().x, 2.0f * kAsphaltHalfWidth - kEps);
    EXPECT_GT(arch.line->bounds().min().y, kRoadSurfaceY);
    // Both faces of the banner read the whole chequer left to right.
    for (const auto& v : arch.banner->vertices)
        if (std::abs(v.normal.z) > 0.5f) {
            EXPECT_TRUE(v.uv.y >= -kEps && v.uv.y <= 1.0f + kEps);
        }
    const auto quad = billboardQuad(2.0f);
    expectWellFormed(*quad, "billboard");
    EXPECT_LT(quad->vertices.front().normal.z, -0.99f);
}

// The bulldozer's tyres: round about the hub, and bigger than any vehicle's own wheels.
TEST(ContentMeshesBigTyres, RoundAboutTheHubAndBiggerThanEveryWheel) {
    const BigTyresModel& kit = bigTyresModel();
    expectWellFormed(*kit.tyre, "big tyre");
    expectWellFormed(*kit.arm, "big tyre arm");
    const engine::Bounds b = kit.tyre->bounds();
    EXPECT_NEAR(b.center.y, 0.0f, kEps);
    EXPECT_NEAR(b.center.z, 0.0f, kEps);
    EXPECT_NEAR(b.extents.y, kBigTyreRadius, kEps);
    EXPECT_NEAR(b.extents.z, kBigTyreRadius, 0.02f);  // a lug may stand off the axis a little
    EXPECT_GE(b.size().x, kBigTyreWidth);
    for (VehicleKind kind : kVehicleKinds)
        EXPECT_GT(kBigTyreRadius, 1.5f * vehicleModel(kind).wheel->bounds().extents.y);
}

// A texture that repeats has no seam: its wrap-around step is no rougher than its inner steps.
TEST(ContentMeshesTextures, SmallPowerOfTwoAndSeamlessWhereTheyRepeat) {
    std::vector<std::shared_ptr<const Texture>> repeating{asphaltTexture(), chequerTexture(),
                                                          finishBannerTexture()};
    for (GroundDetail g :
         {GroundDetail::Grass, GroundDetail::Sand, GroundDetail::Snow, GroundDetail::Rock,
          GroundDetail::Soil, GroundDetail::Paving, GroundDetail::Metal})
        repeating.push_back(groundTexture(g));
    for (const auto& t : repeating) {
        SCOPED_TRACE(t->name);
        EXPECT_TRUE(powerOfTwoSmall(*t));
        EXPECT_TRUE(t->repeat);
        // Mean step between neighbouring columns (rows), the wrap-around one last: a seam is
        // a wrap step rougher than any step inside the picture.
        const auto columnStep = [&](int x0, int x1) {
            double sum = 0.0;
            for (int y = 0; y < t->height; ++y)
                sum += glm::length(t->pixel(x0, y) - t->pixel(x1, y));
            return sum / t->height;
        };
        const auto rowStep = [&](int y0, int y1) {
            double sum = 0.0;
            for (int x = 0; x < t->width; ++x)
                sum += glm::length(t->pixel(x, y0) - t->pixel(x, y1));
            return sum / t->width;
        };
        double innerX = 0.0, innerY = 0.0;
        for (int x = 0; x + 1 < t->width; ++x) innerX = std::max(innerX, columnStep(x, x + 1));
        for (int y = 0; y + 1 < t->height; ++y) innerY = std::max(innerY, rowStep(y, y + 1));
        constexpr double kSlack = 1.05;
        EXPECT_LE(columnStep(t->width - 1, 0), innerX * kSlack + kEps);
        EXPECT_LE(rowStep(t->height - 1, 0), innerY * kSlack + kEps);
    }
    for (const auto& m : {hitMarkerTexture(), dontHitMarkerTexture()}) {
        EXPECT_TRUE(powerOfTwoSmall(*m));
        EXPECT_EQ(m->pixel(0, 0).w, 0.0f);
        EXPECT_EQ(m->pixel(m->width / 2, m->height / 2).w, 1.0f);
    }
}

}  // namespace
