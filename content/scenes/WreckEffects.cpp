// The burst of a wrecked opponent: a fireball of sparks and smoke with a flash that lights the
// road around it, big enough to read far down the road where wrecks land, and a handful of
// crash boxes thrown up by one rigid body.
#include <array>

#include "content/meshes/MeshBuilder.h"
#include "content/scenes/Templates.h"
#include "effects/AutoDestroyEffect.h"
#include "effects/LightIntensityFade.h"
#include "engine/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace content {

namespace {

using engine::Vec3;
using engine::Vec4;

constexpr float kFireSeconds = 0.9f;
constexpr int kFireSparks = 60;
constexpr int kSmokePuffs = 16;
constexpr int kEmbers = 36;
const Vec4 kFireHot{1.0f, 0.85f, 0.35f, 1.0f};
const Vec4 kFireDeep{1.0f, 0.35f, 0.05f, 1.0f};
const Vec4 kSmoke{0.25f, 0.23f, 0.22f, 0.7f};
// The flash: bright at the burst, gone with the fireball.
constexpr float kFlashIntensity = 8.0f;
constexpr float kFlashRange = 22.0f;
constexpr float kFlashSeconds = 0.6f;
constexpr float kFlashLift = 2.0f;

// The burst's mass: the wreck's impulse of 1000 on each axis sends it off at 8 units per second.
constexpr float kCrashBoxesMass = 125.0f;
constexpr float kBoxSize = 0.45f;
struct Box {
    Vec3 offset;
    Vec4 color;
};
constexpr std::array<Box, 6> kBoxes{{
    {{0.0f, 0.0f, 0.0f}, {0.85f, 0.55f, 0.25f, 1.0f}},
    {{0.6f, 0.3f, -0.2f}, {0.95f, 0.8f, 0.2f, 1.0f}},
    {{-0.5f, 0.5f, 0.3f}, {0.7f, 0.42f, 0.2f, 1.0f}},
    {{0.2f, -0.4f, 0.6f}, {0.9f, 0.9f, 0.88f, 1.0f}},
    {{-0.3f, -0.2f, -0.6f}, {0.85f, 0.55f, 0.25f, 1.0f}},
    {{0.4f, 0.8f, 0.5f}, {0.95f, 0.8f, 0.2f, 1.0f}},
}};
constexpr float kTumble = 220.0f;  // degrees per second

engine::ParticleSystem& burst(engine::GameObject& o, const char* name, int count,
                              engine::ShaderKind kind) {
    auto& ps = o.addComponent<engine::ParticleSystem>();
    ps.looping = false;
    ps.duration = kFireSeconds;
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts = {{0.0f, count, 1, 0.0f}};
    ps.shape.type = engine::ParticleShape::Sphere;
    ps.simulationSpace = engine::SimulationSpace::Local;
    ps.maxParticles = count;
    ps.colorOverLifetime.enabled = true;
    ps.setSharedMaterial(std::make_shared<engine::Material>(kind, Vec4(1.0f), nullptr, name));
    return ps;
}

}  // namespace

const engine::ObjectTemplate& explosionTemplate() {
    static const engine::ObjectTemplate t{
        "explosion", [](engine::Engine& e) -> engine::GameObject& {
            // The fire on the root: the effect hides itself once it and its children are out.
            engine::GameObject& root = e.createObject("Explosion");
            root.addComponent<AutoDestroyEffect>().OnlyDeactivate = true;  // pooled by its wreck
            auto& fire = burst(root, "Fire", kFireSparks, engine::ShaderKind::Additive);
            fire.startLifetime = {0.35f, 0.8f};
            fire.startSpeed = {4.0f, 12.0f};
            fire.startSize = {1.2f, 2.8f};
            fire.startColor = {kFireHot, kFireDeep};
            fire.shape.radius = 1.2f;
            fire.gravityModifier = -0.1f;
            fire.colorOverLifetime.end = Vec4(kFireDeep.x, kFireDeep.y * 0.4f, 0.0f, 0.0f);
            auto& smoke = burst(e.createObject("Smoke", &root), "Smoke", kSmokePuffs,
                                engine::ShaderKind::Transparent);
            smoke.startLifetime = {1.0f, 1.8f};
            smoke.startSpeed = {1.0f, 3.0f};
            smoke.startSize = {2.5f, 4.5f};
            smoke.startColor = kSmoke;
            smoke.shape.radius = 1.0f;
            smoke.gravityModifier = -0.25f;
            smoke.sizeOverLifetime = {true, 0.6f, 2.2f};
            smoke.colorOverLifetime.end = Vec4(1.0f, 1.0f, 1.0f, 0.0f);
            // Embers streak out of the fireball and fall, so the burst reads as debris too.
            auto& embers = burst(e.createObject("Embers", &root), "Embers", kEmbers,
                                 engine::ShaderKind::Additive);
            embers.startLifetime = {0.5f, 1.1f};
            embers.startSpeed = {8.0f, 16.0f};
            embers.startSize = {0.12f, 0.22f};
            embers.startColor = {kFireHot, Vec4(1.0f)};
            embers.shape.radius = 0.6f;
            embers.gravityModifier = 1.2f;
            embers.renderMode = engine::ParticleRenderMode::StretchedBillboard;
            embers.velocityScale = 0.04f;
            embers.colorOverLifetime.end = Vec4(kFireDeep.x, kFireDeep.y, 0.0f, 0.0f);
            engine::GameObject& flash = e.createObject("Flash", &root);
            flash.transform().localPosition = {0.0f, kFlashLift, 0.0f};
            flash.addComponent<engine::Light>(engine::LightType::Point, kFireHot, kFlashIntensity)
                .range = kFlashRange;
            flash.addComponent<LightIntensityFade>().duration = kFlashSeconds;
            return root;
        }};
    return t;
}

const engine::ObjectTemplate& crashBoxesTemplate() {
    static const engine::ObjectTemplate t{
        "crash boxes", [](engine::Engine& e) -> engine::GameObject& {
            // One mesh with the boxes' colours in its vertices: one draw for the whole burst.
            static const auto boxes = [] {
                MeshBuilder b("crash boxes");
                for (const Box& box : kBoxes) {
                    b.setTransform(glm::translate(engine::Mat4(1.0f), box.offset) *
                                   glm::mat4_cast(engine::eulerToQuat(box.offset * 60.0f)));
                    b.setColor(box.color);
                    b.box(Vec3(-kBoxSize * 0.5f), Vec3(kBoxSize * 0.5f));
                }
                return std::make_shared<const engine::Mesh>(b.finish());
            }();
            static const auto look = std::make_shared<engine::Material>(
                engine::ShaderKind::Lit, Vec4(1.0f), nullptr, "crash boxes");
            engine::GameObject& root = e.createObject("CrashBoxes");
            auto& rb = root.addComponent<engine::Rigidbody>();
            rb.mass = kCrashBoxesMass;
            rb.angularVelocity = Vec3(kTumble, kTumble * 0.6f, 0.0f);
            root.addComponent<engine::MeshRenderer>(boxes, look);
            return root;
        }};
    return t;
}

}  // namespace content
