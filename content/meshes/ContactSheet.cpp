/*
 * Turns vehicle and road meshes into textures, and textures into one larger sheet. Both views
 * follow one path: a MeshPreview of the wanted size is cleared, given a camera and a light, fed
 * meshes and then asked for its image. The road view adds fog and collects the layers of its
 * segments first, because it has to go through them twice. drawVehicle serves both views, so a car
 * is put together the same way alone and on the road.
 */
#include "content/meshes/ContactSheet.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "content/meshes/MeshPreview.h"
#include "content/meshes/RoadLayout.h"
#include "content/meshes/SceneryKitCatalogue.h"
#include "content/meshes/VehicleMeshes.h"

namespace content {

namespace {
constexpr Vec4 kStudio{0.55f, 0.62f, 0.7f, 1.0f};
constexpr float kVehicleFov = 35.0f;
// A body with a diagonal of 4 units is seen from 5.4 units away.
constexpr float kVehicleDistance = 1.35f;  // times the vehicle's diagonal
constexpr float kAmbient = 0.45f;
const Vec3 kSun = glm::normalize(Vec3(-0.4f, -1.0f, 0.5f));
// The road views: two segments as the conveyor lays them, seen from above the car's spot.
constexpr float kFirstLength = 200.0f, kSecondLength = 240.0f;
// The first segment is placed at z = -20 and the second at -20 + 200 = 180, where the first ends.
constexpr float kRoadStart = -20.0f;
const Vec3 kRoadEye{0.0f, 24.0f, -30.0f};
const Vec3 kRoadTarget{0.0f, 0.0f, 80.0f};
constexpr float kRoadFov = 60.0f;
const Vec3 kCarSpot{-1.27f, kRoadSurfaceY, 2.0f};

// With no default case, a compiler can warn when a new LayerShading has no match here; the last
// return covers values outside the enum.
MeshPreview::Shading shading(LayerShading s) {
    switch (s) {
        case LayerShading::Lit:
            return MeshPreview::Shading::Lit;
        case LayerShading::Glow:
            return MeshPreview::Shading::Unlit;
        case LayerShading::Translucent:
            return MeshPreview::Shading::Blend;
    }
    return MeshPreview::Shading::Lit;
}

// The chosen paint goes on the body and the painted extras alone. One wheel mesh is drawn at every
// mount, moved to its pivot before `at` places the whole car. The shadow is blended, so it comes
// last, over what is already in the picture.
void drawVehicle(MeshPreview& p, const VehicleModel& v, const Mat4& at, bool forbidden) {
    const engine::Texture* paint =
        forbidden ? v.nonHittableCarTexture.get() : v.originalTexture.get();
    p.draw(*v.body, at, paint, MeshPreview::Shading::Lit);
    for (const auto& e : v.paintedExtras) p.draw(*e, at, paint, MeshPreview::Shading::Lit);
    for (const WheelMount& w : v.wheels)
        p.draw(*v.wheel, at * glm::translate(Mat4(1.0f), w.pivot), nullptr,
               MeshPreview::Shading::Lit);
    p.draw(*v.headLights, at, nullptr, MeshPreview::Shading::Unlit);
    p.draw(*v.tailLights, at, nullptr, MeshPreview::Shading::Unlit);
    for (const auto& b : v.beacons) p.draw(*b, at, nullptr, MeshPreview::Shading::Unlit);
    p.draw(*v.shadow, at, nullptr, MeshPreview::Shading::Blend);
}
}  // namespace

// `eyeDirection` must not be zero, as it is normalized. The framing goes by the body's bounds
// alone, not by wheels or extras.
engine::Texture renderVehicleView(const VehicleModel& v, const Vec3& eyeDirection, int width,
                                  int height, bool forbidden) {
    MeshPreview p(width, height);
    p.clear(kStudio);
    const engine::Bounds& b = v.body->bounds();
    const float reach = glm::length(b.size()) * kVehicleDistance;
    p.setCamera(b.center + glm::normalize(eyeDirection) * reach, b.center, kVehicleFov);
    p.setLight(kSun, kAmbient);
    drawVehicle(p, v, Mat4(1.0f), forbidden);
    return p.image();
}

engine::Texture renderRoadView(int roadIndex, int width, int height) {
    MeshPreview p(width, height);
    const std::array<float, 2> lengths{kFirstLength, kSecondLength};
    // Read only for its fog; the loop below builds its own layers. Clearing to the fog colour lets
    // distant meshes fade into the background.
    const SceneryKit first = buildRoadScenery(roadIndex, kFirstLength);
    p.clear(first.fogColor);
    p.setCamera(kRoadEye, kRoadTarget, kRoadFov);
    p.setLight(kSun, kAmbient);
    p.setFog(first.fogColor, first.fogStart, first.fogEnd);
    std::vector<std::pair<std::vector<MeshLayer>, Mat4>> segments;
    float z = kRoadStart;
    for (float length : lengths) {
        std::vector<MeshLayer> layers = buildRoadSegment(roadIndex, length);
        // The loop keeps the temporary kit alive until it ends, so its layers can be moved out.
        for (MeshLayer& l : buildRoadScenery(roadIndex, length).layers)
            layers.push_back(std::move(l));
        segments.push_back({std::move(layers), glm::translate(Mat4(1.0f), Vec3(0.0f, 0.0f, z))});
        z += length;
    }
    // Opaque layers first, then the blended ones over them.
    for (bool blended : {false, true})
        for (const auto& [layers, at] : segments)
            for (const MeshLayer& l : layers)
                if ((l.shading == LayerShading::Translucent) == blended)
                    p.draw(*l.mesh, at, l.texture.get(), shading(l.shading));
    // Drawn after the road, which the car's shadow has to blend over.
    drawVehicle(p, vehicleModel(VehicleKind::Sedan), glm::translate(Mat4(1.0f), kCarSpot), false);
    return p.image();
}

// The first picture sets the cell size, and the others must be at least as large because that many
// pixels are read from each. Five pictures in 2 columns take (5 + 2 - 1) / 2 = 3 rows, and picture
// 3 lands in column 1, row 1, counting from 0.
engine::Texture tileImages(const std::vector<engine::Texture>& pictures, int columns) {
    if (pictures.empty() || columns <= 0) return {};
    const int w = pictures.front().width, h = pictures.front().height;
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    engine::Texture sheet(w * columns, h * rows, "contact sheet");
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int ox = static_cast<int>(i) % columns * w, oy = static_cast<int>(i) / columns * h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) sheet.setPixel(ox + x, oy + y, pictures[i].pixel(x, y));
    }
    return sheet;
}

}  // namespace content
