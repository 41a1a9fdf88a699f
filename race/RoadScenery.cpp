/*
 * Hangs one kit under each road segment, then writes the place's look into the render settings,
 * the skybox material and the player's light. The segments must exist by then: RoadsController
 * makes them in onCreate, while this runs in onStart.
 */
#include "race/RoadScenery.h"

#include "engine/render/Light.h"
#include "engine/render/Rendering.h"
#include "race/PlayerController.h"
#include "race/RoadsController.h"

namespace {
// Gives an empty reference when the segment or the kit is missing, and that segment stays bare.
engine::Ref<engine::GameObject> dress(const engine::Ref<engine::GameObject>& segment,
                                      const engine::ObjectTemplate& kit) {
    engine::GameObject* road = segment.get();
    if (!road || !kit) return {};
    engine::GameObject& copy = road->engine().instantiate(kit, {}, {}, road);
    // These are local values, so the kit sits at its segment's origin wherever the segment is by
    // now.
    copy.transform().localPosition = engine::Vec3(0.0f);
    copy.transform().localRotation = engine::Quat(1, 0, 0, 0);
    return &copy;
}
}  // namespace

void RoadScenery::onStart() {
    firstKit_ = dress(RoadsController::firstRoad, firstSegmentKit);
    secondKit_ = dress(RoadsController::secondRoad, secondSegmentKit);
    engine::RenderSettings& look = engine().system<engine::Rendering>().settings;
    look.fog = true;
    look.fogMode = engine::FogMode::Linear;
    look.fogColor = fogColor;
    look.fogStart = fogStart;
    look.fogEnd = fogEnd;
    look.ambientColor = ambientColor;
    // Without a panorama the skybox keeps the picture it has.
    if (sky && look.skybox) look.skybox->mainTexture = sky;
    const PlayerController* player = PlayerController::instance.get();
    if (engine::Light* sun = player ? player->directionLight.get() : nullptr) {
        sun->color = sunColor;
        sun->intensity = sunIntensity;
    }
}

void RoadScenery::onDestroy() {
    engine::Engine& e = engine();
    for (const auto& kit : {firstKit_, secondKit_})
        if (engine::GameObject* k = kit.get()) e.destroy(*k);
}
