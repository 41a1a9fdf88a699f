// The bulldozer power's big tyres: four of them around the player's car, fitted to its size,
// each held to the car's side by an arm, riding along with the car, with a puff of dust as
// they drop on.
#include <algorithm>

#include "content/meshes/BigTyres.h"
#include "content/scenes/PlayerCarFollower.h"
#include "content/scenes/Templates.h"
#include "effects/DestroyParticle.h"
#include "effects/RotateTyres.h"
#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "race/Links.h"
#include "race/PlayerController.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr float kSideGap = 0.12f;    // between the car's side and a tyre
constexpr float kAxleInset = 0.55f;  // of the tyre's radius, in from the car's ends
constexpr float kArmThickness = 0.16f;
constexpr float kArmHeight = 0.55f;  // where an arm meets the car's side
constexpr float kArmReach = 0.1f;    // into the car
// Under half the tread's pattern each frame, so the tread reads as rolling forward, not back.
constexpr float kTyreSpinPerFrame = 6.0f;
// The dust the tyres kick up as they land: one burst, then the puff removes itself.
constexpr int kDustPuffs = 24;
constexpr float kDustSeconds = 1.4f;
const Vec4 kDust{0.86f, 0.8f, 0.7f, 0.75f};
// A sedan's half width and half length, when no car is there to fit.
const Vec2 kDefaultHalfSize{0.95f, 2.3f};

// The player's car body as modelled (half width, half length): turned, its drawn box would
// be wider.
Vec2 carHalfSize() {
    const PlayerController* player = PlayerController::instance.get();
    const engine::GameObject* car = player ? player->body() : nullptr;
    const Links* links = car ? car->getComponent<Links>() : nullptr;
    const engine::GameObject* body = links ? links->actualBody.get() : nullptr;
    const auto* renderer = body ? body->getComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer || !renderer->mesh) return kDefaultHalfSize;
    const Vec3 half = renderer->mesh->bounds().extents * body->transform().lossyScale();
    return {half.x, half.z};
}

std::shared_ptr<engine::Material> tyreMaterial() {
    static const auto m = std::make_shared<engine::Material>(engine::ShaderKind::Lit, Vec4(1.0f),
                                                             nullptr, "big tyres");
    return m;
}

void buildLandingDust(engine::Engine& e, engine::GameObject& root) {
    engine::GameObject& dust = e.createObject("LandingDust", &root);
    dust.transform().localPosition = {0.0f, kBigTyreRadius * 0.5f, 0.0f};
    auto& ps = dust.addComponent<engine::ParticleSystem>();
    ps.looping = false;
    ps.duration = kDustSeconds;
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts = {{0.0f, kDustPuffs, 1, 0.0f}};
    ps.maxParticles = kDustPuffs;
    ps.shape.type = engine::ParticleShape::Sphere;
    ps.shape.radius = 2.0f;
    ps.startLifetime = {0.6f, 1.2f};
    ps.startSpeed = {1.0f, 3.0f};
    ps.startSize = {1.4f, 2.6f};
    ps.startColor = kDust;
    ps.gravityModifier = -0.3f;
    ps.sizeOverLifetime = {true, 0.7f, 1.8f};
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.end = Vec4(1.0f, 1.0f, 1.0f, 0.0f);
    static const auto material = std::make_shared<engine::Material>(
        engine::ShaderKind::Transparent, Vec4(1.0f), nullptr, "landing dust");
    ps.setSharedMaterial(material);
    dust.addComponent<DestroyParticle>().destroyTime = kDustSeconds;
}

engine::GameObject& buildBigTyres(engine::Engine& e) {
    const BigTyresModel& model = bigTyresModel();
    engine::GameObject& root = e.createObject("BigTyres");
    root.addComponent<PlayerCarFollower>().rideAlong = true;
    const Vec2 car = carHalfSize();
    const float x = car.x + kSideGap + kBigTyreWidth * 0.5f;
    const float z = std::max(car.y - kBigTyreRadius * kAxleInset, kBigTyreRadius * 1.1f);
    for (float side : {-1.0f, 1.0f})
        for (float end : {-1.0f, 1.0f}) {
            const Vec3 hub{side * x, kBigTyreRadius, end * z};
            engine::GameObject& tyre = e.createObject("BigTyre", &root);
            tyre.transform().localPosition = hub;
            tyre.addComponent<engine::MeshRenderer>(model.tyre, tyreMaterial());
            tyre.addComponent<RotateTyres>()._speed = kTyreSpinPerFrame;
            // From inside the car's side, up to the hub.
            const Vec3 mount{side * (car.x - kArmReach), kArmHeight, end * z};
            engine::GameObject& arm = e.createObject("BigTyreArm", &root);
            arm.transform().localPosition = (mount + hub) * 0.5f;
            arm.transform().localRotation =
                glm::rotation(Vec3(1.0f, 0.0f, 0.0f), glm::normalize(hub - mount));
            arm.transform().localScale = {glm::length(hub - mount), kArmThickness, kArmThickness};
            arm.addComponent<engine::MeshRenderer>(model.arm, tyreMaterial());
        }
    buildLandingDust(e, root);
    return root;
}

}  // namespace

const engine::ObjectTemplate& bigTyresTemplate() {
    static const engine::ObjectTemplate t{"big tyres", buildBigTyres};
    return t;
}

}  // namespace content
