// The vehicle templates: every roster vehicle and opponent is a root scaled up 40 times (its
// local units are 1/40 of a world unit, the size the race's volumes are given in) holding the
// model's world-unit pieces under a child that undoes the scale.
#include <map>

#include "content/meshes/VehicleMeshes.h"
#include "content/scenes/Cards.h"
#include "content/scenes/Templates.h"
#include "content/textures/DecalTextures.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "race/CarType.h"
#include "race/Links.h"
#include "race/RollOn.h"

namespace content {

namespace {

constexpr float kTemplateScale = 40.0f;
constexpr float kMarkerSize = 1.1f;
// Traffic rides 0.4 above the road's surface (y -4.5 against -4.9): its model sits that much
// lower in the root, so the wheels stay on the road.
constexpr float kTrafficModelDrop = -0.4f;
// The shadow card of a car in flight is put at y -4.99, under the road's surface; it is lifted
// this much in its holder so it still shows on the road.
constexpr float kShadowLift = 0.09f;

using MaterialPtr = std::shared_ptr<engine::Material>;

// Materials of one kind, shared on purpose by every copy; a repaint makes a renderer's own.
struct VehicleLook {
    MaterialPtr paint, wheel, lamp, shadow, marker;
    std::vector<MaterialPtr> beacons;
};

const VehicleLook& look(VehicleKind kind) {
    static std::map<VehicleKind, VehicleLook> looks;
    auto it = looks.find(kind);
    if (it != looks.end()) return it->second;
    const VehicleModel& m = vehicleModel(kind);
    VehicleLook l;
    l.paint = std::make_shared<engine::Material>(engine::ShaderKind::Lit, engine::Vec4(1),
                                                 m.originalTexture, m.name + " paint");
    l.wheel = std::make_shared<engine::Material>(engine::ShaderKind::Lit, engine::Vec4(1), nullptr,
                                                 "wheel");
    l.lamp = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, engine::Vec4(1), nullptr,
                                                "lamp");
    l.shadow = std::make_shared<engine::Material>(engine::ShaderKind::Transparent, engine::Vec4(1),
                                                  nullptr, "shadow");
    l.shadow->orderFree = true;  // black over black: any order darkens alike
    l.marker = std::make_shared<engine::Material>(engine::ShaderKind::Transparent, engine::Vec4(1),
                                                  hitMarkerTexture(), "marker");
    // Markers draw after every shadow card, grouped by picture: they float apart above the cars,
    // so the traffic's marks batch instead of alternating car by car.
    l.marker->renderQueueOverride = engine::Material::kQueueTransparent + 1;
    l.marker->orderFree = true;
    for (std::size_t i = 0; i < m.beacons.size(); ++i)
        l.beacons.push_back(std::make_shared<engine::Material>(engine::ShaderKind::Additive,
                                                               engine::Vec4(1), nullptr, "beacon"));
    return looks.emplace(kind, std::move(l)).first->second;
}

engine::MeshRenderer& piece(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                            std::shared_ptr<const engine::Mesh> mesh, MaterialPtr material) {
    engine::GameObject& o = e.createObject(name, &parent);
    return o.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

// What traffic has beyond the player's car: the lowered model, its trigger volume, and the
// wreck behaviour with a shadow of its own that stays on the ground while the car flies.
void makeTraffic(engine::Engine& e, engine::GameObject& root, engine::GameObject& model,
                 const VehicleModel& m, const VehicleLook& l) {
    model.transform().localPosition = {0.0f, kTrafficModelDrop / kTemplateScale, 0.0f};
    const engine::Bounds box = m.body->bounds();
    auto& volume = root.addComponent<engine::BoxCollider>();
    volume.center = (box.center + engine::Vec3(0.0f, kTrafficModelDrop, 0.0f)) / kTemplateScale;
    volume.size = box.size() / kTemplateScale;
    volume.isTrigger = true;

    engine::GameObject& shadow = e.createObject("ShadowHolder", &root);
    shadow.transform().localPosition = {0.0f, kTrafficModelDrop / kTemplateScale, 0.0f};
    engine::GameObject& card = e.createObject("Shadow", &shadow);
    card.transform().localScale = engine::Vec3(1.0f / kTemplateScale);
    card.transform().localPosition = {0.0f, kShadowLift / kTemplateScale, 0.0f};
    card.addComponent<engine::MeshRenderer>(m.shadow, l.shadow);

    auto& roll = root.addComponent<RollOn>();
    roll.body = &model;
    roll.shadow = &shadow;
    roll.explosion = explosionTemplate();
    roll.crashBoxesPrefab = crashBoxesTemplate();
}

engine::GameObject& buildVehicle(engine::Engine& e, VehicleKind kind, bool marked) {
    const VehicleModel& m = vehicleModel(kind);
    const VehicleLook& l = look(kind);
    engine::GameObject& root = e.createObject(m.name);
    root.transform().localScale = engine::Vec3(kTemplateScale);
    engine::GameObject& model = e.createObject("Model", &root);
    model.transform().localScale = engine::Vec3(1.0f / kTemplateScale);

    auto& links = root.addComponent<Links>();
    root.addComponent<CarType>().carType = m.vehicleClass;
    links.originalTexture = m.originalTexture;
    links.nonHittableCarTexture = m.nonHittableCarTexture;

    engine::MeshRenderer& body = piece(e, "Body", model, m.body, l.paint);
    body.castsBlobShadow = false;  // the model has its own soft shadow card
    links.actualBody = &body.gameObject();
    for (std::size_t i = 0; i < m.paintedExtras.size(); ++i)
        links.oppExtraRenderer.push_back(
            &piece(e, "Painted" + std::to_string(i), model, m.paintedExtras[i], l.paint));
    for (std::size_t i = 0; i < m.wheels.size(); ++i) {
        const WheelMount& w = m.wheels[i];
        engine::MeshRenderer& wheel =
            piece(e, (w.steerable ? "FrontWheel" : "RearWheel") + std::to_string(i), model, m.wheel,
                  l.wheel);
        wheel.transform().localPosition = w.pivot;
    }
    piece(e, "HeadLights", model, m.headLights, l.lamp);
    piece(e, "TailLights", model, m.tailLights, l.lamp);
    for (std::size_t i = 0; i < m.beacons.size(); ++i)
        piece(e, "Beacon" + std::to_string(i), model, m.beacons[i], l.beacons[i]);
    static const auto markerCard = uprightCard(kMarkerSize, kMarkerSize);
    if (!marked) {
        piece(e, "Shadow", model, m.shadow, l.shadow);
    } else {
        engine::MeshRenderer& marker = piece(e, "HitOrNot", model, markerCard, l.marker);
        marker.transform().localPosition = m.markerPoint;
        links.hitOrNot = &marker;
        makeTraffic(e, root, model, m, l);
    }

    // The spawn point sits directly under the root, in its units, where the emoji holder goes.
    engine::GameObject& spawn = e.createObject("SpawnPoint", &root);
    spawn.transform().localPosition = m.spawnpoint / kTemplateScale;
    links.spawnpoint = &spawn;
    return root;
}

std::vector<engine::ObjectTemplate> roster(bool marked) {
    std::vector<engine::ObjectTemplate> r;
    for (VehicleKind k : kVehicleKinds)
        r.push_back(
            {std::string(vehicleName(k)), [k, marked](engine::Engine& e) -> engine::GameObject& {
                 return buildVehicle(e, k, marked);
             }});
    return r;
}

}  // namespace

const std::vector<engine::ObjectTemplate>& vehicleRoster() {
    static const std::vector<engine::ObjectTemplate> traffic = roster(true);
    return traffic;
}

const std::vector<engine::ObjectTemplate>& playerRoster() {
    static const std::vector<engine::ObjectTemplate> own = roster(false);
    return own;
}

std::vector<engine::ObjectTemplate> allOpponents() {
    return vehicleRoster();
}

}  // namespace content
