// The vehicle templates: every roster vehicle and opponent is a root scaled up 40 times (its
// local units are 1/40 of a world unit, the size the race's volumes are given in) holding the
// model's world-unit pieces under a child that undoes the scale.
#include <map>

#include "content/meshes/VehicleMeshes.h"
#include "content/scenes/Cards.h"
#include "content/scenes/Templates.h"
#include "content/textures/DecalTextures.h"
#include "effects/AnimationHandling.h"
#include "effects/FlashingLight.h"
#include "effects/FlashingLight1.h"
#include "effects/MinimumScreenSize.h"
#include "effects/RotateTyres.h"
#include "effects/RotateWithSpeed.h"
#include "effects/TurnTyres.h"
#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "race/CarType.h"
#include "race/HitVolumes.h"
#include "race/Links.h"
#include "race/RollOn.h"

namespace content {

namespace {

constexpr float kTemplateScale = 40.0f;
constexpr float kMarkerSize = 1.1f;
// However far the car, its marker stays this share of the screen's shorter side tall, so the
// cars to ram and the ones to keep off read apart down the whole road, in landscape too.
constexpr float kMarkerMinimumShare = 0.026f;
// Traffic rides 0.4 above the road's surface (y -4.5 against -4.9): its model sits that much
// lower in the root, so the wheels stay on the road.
constexpr float kTrafficModelDrop = -0.4f;
// The shadow card of a car in flight is put at y -4.99, under the road's surface; it is lifted
// this much in its holder so it still shows on the road.
constexpr float kShadowLift = 0.09f;
// The player's body rolls this far at full lean, about the axle line so it stays on its wheels,
// and bobs this high once a riding cycle.
constexpr float kLeanDegrees = 5.0f;
constexpr float kRidingBob = 0.025f;
constexpr float kRidingCycle = 1.0f;  // seconds at speed 1
// Roof beacons light the road and the cars around them: a short reach, bright enough at night.
constexpr float kBeaconIntensity = 1.6f;
constexpr float kBeaconRange = 6.0f;
const char* const kLeanPivot = "Model/Chassis";

using MaterialPtr = std::shared_ptr<engine::Material>;

// Materials of one kind, shared on purpose by every copy; a repaint makes a renderer's own.
struct VehicleLook {
    MaterialPtr paint, wheel, lamp, shadow, marker;
    std::vector<MaterialPtr> beacons;
    std::shared_ptr<const engine::AnimationClip> riding;  // the bob about this model's axles
};

float axleHeight(const VehicleModel& m) {
    return m.wheels.empty() ? 0.0f : m.wheels.front().pivot.y;
}

std::shared_ptr<const engine::AnimationClip> ridingClip(const VehicleModel& m) {
    const engine::Vec4 rest(0.0f, axleHeight(m), 0.0f, 0.0f);
    const engine::Vec4 up = rest + engine::Vec4(0.0f, kRidingBob, 0.0f, 0.0f);
    auto clip = std::make_shared<engine::AnimationClip>("RIDING", engine::WrapMode::Loop);
    clip->addCurve(kLeanPivot, engine::AnimatedProperty::LocalPosition,
                   {{0.0f, rest}, {kRidingCycle * 0.5f, up}, {kRidingCycle, rest}});
    return clip;
}

// Rolls the body from level to `degrees` about the car's length; scrubbed, never played.
std::shared_ptr<const engine::AnimationClip> leanClip(const char* name, float degrees) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->addCurve(kLeanPivot, engine::AnimatedProperty::LocalEulerAngles,
                   {{0.0f, engine::Vec4(0.0f)}, {1.0f, engine::Vec4(0.0f, 0.0f, degrees, 0.0f)}});
    return clip;
}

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
    l.riding = ridingClip(m);
    return looks.emplace(kind, std::move(l)).first->second;
}

engine::MeshRenderer& piece(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                            std::shared_ptr<const engine::Mesh> mesh, MaterialPtr material) {
    engine::GameObject& o = e.createObject(name, &parent);
    return o.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

// A box of the model, standing `drop` below the root, in the root's units.
engine::Bounds inRootUnits(const engine::Bounds& box, float drop) {
    return {(box.center + engine::Vec3(0.0f, drop, 0.0f)) / kTemplateScale,
            box.extents / kTemplateScale};
}

// A trigger volume on the root for `box`, in the root's units.
void addVolume(engine::GameObject& root, const engine::Bounds& box) {
    auto& volume = root.addComponent<engine::BoxCollider>();
    volume.center = box.center;
    volume.size = box.size();
    volume.isTrigger = true;
}

// What traffic has beyond the player's car: the lowered model with its trigger volume, and the
// wreck behaviour with a shadow of its own that stays on the ground while the car flies.
void makeTraffic(engine::Engine& e, engine::GameObject& root, engine::GameObject& model,
                 const VehicleModel& m, const VehicleLook& l) {
    model.transform().localPosition = {0.0f, kTrafficModelDrop / kTemplateScale, 0.0f};
    // A fresh car may be rammed; its mark changes the volume when it must be kept off.
    auto& volumes = root.addComponent<HitVolumes>();
    volumes.ram = inRootUnits(m.wholeBox, kTrafficModelDrop);
    volumes.keepOff = inRootUnits(m.touchBox, kTrafficModelDrop);
    addVolume(root, volumes.ram);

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

// The player's lean and riding clips on the root, driven by its steering.
void makeLean(engine::GameObject& root, const VehicleLook& l) {
    static const auto left = leanClip("LEFT", kLeanDegrees);
    static const auto right = leanClip("RIGHT", -kLeanDegrees);
    auto& anim = root.addComponent<engine::Animation>();
    anim.clip = l.riding;
    anim.addClip(l.riding);
    anim.addClip(left);
    anim.addClip(right);
    root.addComponent<AnimationHandling>().leftRightAnimation = true;
}

// The player's wheels spin steadily (the road streams toward a car that stays put) and the
// front ones steer: each turns on a pivot of its own, so spin and steering never mix.
void playerWheels(engine::Engine& e, engine::GameObject& model, const VehicleModel& m,
                  const VehicleLook& l) {
    for (std::size_t i = 0; i < m.wheels.size(); ++i) {
        const WheelMount& w = m.wheels[i];
        engine::GameObject* mount = &model;
        if (w.steerable) {
            mount = &e.createObject("FrontWheel" + std::to_string(i), &model);
            mount->transform().localPosition = w.pivot;
            mount->addComponent<TurnTyres>();
        }
        engine::MeshRenderer& wheel = piece(
            e, w.steerable ? "Tyre" : "RearWheel" + std::to_string(i), *mount, m.wheel, l.wheel);
        if (!w.steerable) wheel.transform().localPosition = w.pivot;
        wheel.gameObject().addComponent<RotateTyres>();
    }
}

// Traffic's wheels sit in one group that spins them with the traffic's speed.
void trafficWheels(engine::Engine& e, engine::GameObject& model, const VehicleModel& m,
                   const VehicleLook& l) {
    engine::GameObject& group = e.createObject("Wheels", &model);
    group.addComponent<RotateWithSpeed>();
    for (std::size_t i = 0; i < m.wheels.size(); ++i) {
        const WheelMount& w = m.wheels[i];
        piece(e, (w.steerable ? "FrontWheel" : "RearWheel") + std::to_string(i), group, m.wheel,
              l.wheel)
            .transform()
            .localPosition = w.pivot;
    }
}

// A flickering point light over each roof lamp: the first colour strobes, the next blinks hard,
// so a light bar never shows both steady at once.
void beaconLights(engine::Engine& e, engine::GameObject& sprung, const VehicleModel& m) {
    for (std::size_t i = 0; i < m.beacons.size(); ++i) {
        const engine::Mesh& lamp = *m.beacons[i];
        engine::GameObject& o = e.createObject("BeaconLight" + std::to_string(i), &sprung);
        o.transform().localPosition = lamp.bounds().center;
        const engine::Vec4 colour =
            lamp.vertices.empty() ? engine::Vec4(1.0f) : lamp.vertices.front().color;
        auto& light =
            o.addComponent<engine::Light>(engine::LightType::Point, colour, kBeaconIntensity);
        light.range = kBeaconRange;
        if (i % 2 == 0)
            o.addComponent<FlashingLight>();
        else
            o.addComponent<FlashingLight1>();
    }
}

engine::GameObject& buildVehicle(engine::Engine& e, VehicleKind kind, bool marked) {
    const VehicleModel& m = vehicleModel(kind);
    const VehicleLook& l = look(kind);
    engine::GameObject& root = e.createObject(m.name);
    root.transform().localScale = engine::Vec3(kTemplateScale);
    engine::GameObject& model = e.createObject("Model", &root);
    model.transform().localScale = engine::Vec3(1.0f / kTemplateScale);
    // What rides on the springs turns about the axle line: the chassis pivot sits there and
    // its child puts the pieces back in the model's frame.
    engine::GameObject& chassis = e.createObject("Chassis", &model);
    chassis.transform().localPosition = {0.0f, axleHeight(m), 0.0f};
    engine::GameObject& sprung = e.createObject("Sprung", &chassis);
    sprung.transform().localPosition = {0.0f, -axleHeight(m), 0.0f};

    auto& links = root.addComponent<Links>();
    root.addComponent<CarType>().carType = m.vehicleClass;
    links.originalTexture = m.originalTexture;
    links.nonHittableCarTexture = m.nonHittableCarTexture;

    engine::MeshRenderer& body = piece(e, "Body", sprung, m.body, l.paint);
    body.castsBlobShadow = false;  // the model has its own soft shadow card
    links.actualBody = &body.gameObject();
    for (std::size_t i = 0; i < m.paintedExtras.size(); ++i)
        links.oppExtraRenderer.push_back(
            &piece(e, "Painted" + std::to_string(i), sprung, m.paintedExtras[i], l.paint));
    piece(e, "HeadLights", sprung, m.headLights, l.lamp);
    piece(e, "TailLights", sprung, m.tailLights, l.lamp);
    for (std::size_t i = 0; i < m.beacons.size(); ++i)
        piece(e, "Beacon" + std::to_string(i), sprung, m.beacons[i], l.beacons[i]);
    beaconLights(e, sprung, m);
    static const auto markerCard = uprightCard(kMarkerSize, kMarkerSize);
    if (!marked) {
        playerWheels(e, model, m, l);
        piece(e, "Shadow", model, m.shadow, l.shadow);
        makeLean(root, l);
        addVolume(root, inRootUnits(m.touchBox, 0.0f));
    } else {
        trafficWheels(e, model, m, l);
        engine::MeshRenderer& marker = piece(e, "HitOrNot", model, markerCard, l.marker);
        marker.transform().localPosition = m.markerPoint;
        auto& size = marker.gameObject().addComponent<MinimumScreenSize>();
        size.height = kMarkerSize;
        size.minimumShare = kMarkerMinimumShare;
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
