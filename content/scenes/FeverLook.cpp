/*
 * Turns fever levels into looks and builds the effects that show them. A table of colour stops is
 * blended by the share of the way to the top level, giving one entry per level with its emission
 * rates, colours and filter switches. Separately, the scene gets two streams coming from far
 * ahead, two tyre sprays and three hit bursts around the car, and two filters on the lens. The
 * particle effects are handed over through a FeverModeRef, and their starting state matches the
 * table's level 0. The praise blast is built on its own from the same burst recipe as the hits.
 */
#include "content/scenes/FeverLook.h"

#include <algorithm>
#include <array>

#include "content/scenes/FeverPreview.h"
#include "content/scenes/GameOptions.h"
#include "content/scenes/PlayerCarFollower.h"
#include "effects/AutoDestroyEffect.h"
#include "engine/render/FocusBlurFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RainFilter.h"
#include "race/FeverModeRef.h"
#include "race/PlayerController.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Material;
using engine::ParticleSystem;
using engine::ShaderKind;
using engine::Vec3;
using engine::Vec4;

// --- the look table: the normal look, then the sky through lavender and pink to magenta (each
// step further from white; over a blue sky it stays a colour, never grey), cyan speed lines ---
struct LookStop {
    // Must rise strictly from 0 to 1 down the table, because lookAt divides by the gap between
    // neighbours. The stops sit near thirds, so with three levels each level lands almost exactly
    // on one.
    float at;  // share of the way to the top level
    Vec4 sky;
    Vec4 sun;
    Vec4 motes;
    Vec4 lines;
};
const std::array<LookStop, 4> kLookStops{{
    {0.0f,
     {1.0f, 1.0f, 1.0f, 1.0f},
     {0, 0, 0, 0},
     {1.0f, 1.0f, 1.0f, 0.5f},
     {1.0f, 1.0f, 1.0f, 0.3f}},
    {0.34f,
     {0.95f, 0.8f, 1.0f, 1.0f},
     {1.0f, 0.9f, 0.85f, 1.0f},
     {1.0f, 0.85f, 0.6f, 0.8f},
     {0.8f, 0.95f, 1.0f, 0.7f}},
    {0.67f,
     {1.0f, 0.55f, 0.9f, 1.0f},
     {1.0f, 0.76f, 0.8f, 1.0f},
     {1.0f, 0.55f, 0.8f, 0.9f},
     {0.5f, 0.9f, 1.0f, 0.85f}},
    {1.0f,
     {0.95f, 0.3f, 0.75f, 1.0f},
     {1.0f, 0.62f, 0.9f, 1.0f},
     {1.0f, 0.35f, 0.9f, 1.0f},
     {0.35f, 1.0f, 1.0f, 1.0f}},
}};
// The normal values belong to level 0 alone. Lines and spray then blend from First to Top by the
// level's share, so level 1 already lies above First: with five levels its line rate is 30 + 0.2 *
// 250 = 80.
constexpr float kMotesNormal = 6.0f, kMotesTop = 70.0f;
constexpr float kLinesNormal = 4.0f, kLinesFirst = 30.0f, kLinesTop = 280.0f;
constexpr float kSprayFirst = 12.0f, kSprayTop = 55.0f;

// The stop colours at share t of the way; the first stop's sun is the scene's own.
LookStop lookAt(float t, const Vec4& normalSun) {
    // Finds the segment whose end is the first stop at or beyond t, and stops at the last one, so
    // i - 1 and i are valid indices. For t = 0.5 it settles on i = 2, between 0.34 and 0.67, and f
    // is 0.16 / 0.33, about 0.48.
    std::size_t i = 1;
    while (i + 1 < kLookStops.size() && t > kLookStops[i].at) ++i;
    const LookStop& a = kLookStops[i - 1];
    const LookStop& b = kLookStops[i];
    // The clamp holds a t outside 0 to 1 at the first or last look instead of extrapolating the
    // colours.
    const float f = std::clamp((t - a.at) / (b.at - a.at), 0.0f, 1.0f);
    // The table's first sun is all zeros and is never blended. Using it would fade the light up
    // from black instead of starting at the scene's own colour.
    const Vec4 sunA = i == 1 ? normalSun : a.sun;
    return {t, glm::mix(a.sky, b.sky, f), glm::mix(sunA, b.sun, f), glm::mix(a.motes, b.motes, f),
            glm::mix(a.lines, b.lines, f)};
}

// --- the particle systems ---
constexpr int kMotesMax = 700;
const Vec3 kMotesPosition{0.0f, -1.5f, 60.0f};
const Vec3 kMotesBox{30.0f, 9.0f, 4.0f};
// Rate times lifetime gives the number alive: 70 * 7 = 490 at the top level, within the cap of
// 700. Raising either value means checking the cap again.
constexpr float kMotesLifetime = 7.0f;
// At speeds of 50 to 65 a line covers about 65 to 85 units in this time, enough to come from z =
// 75 to around the origin.
constexpr float kLinesLifetime = 1.3f;
constexpr int kLinesMax = 600;
const Vec3 kLinesPosition{0.0f, -0.5f, 75.0f};
const Vec3 kLinesBox{26.0f, 11.0f, 2.0f};
constexpr float kLinesVelocityScale = 0.05f;
// The tyres sit at the rear axle of a car on the road at the car's depth.
const Vec3 kFollowerPosition{0.0f, PlayerController::kRideHeight,
                             PlayerController::kSpawnPosition.z};
constexpr float kTyreHalfTrack = 0.75f;
constexpr float kTyreRear = -1.4f;
constexpr float kTyreHeight = 0.08f;
const Vec3 kSprayAngles{-18.0f, 180.0f, 0.0f};  // backward toward the camera, a little up
constexpr int kSprayMax = 160;
// Sparks of a hit: in front of the car and at its sides.
const Vec3 kHitFront{0.0f, 0.6f, 2.3f};
const Vec3 kHitSide{1.15f, 0.6f, 0.4f};
constexpr int kHitSparks = 45;
constexpr float kHitSeconds = 0.6f;
// The praise blast, in the lens's space: ahead and a little under the centre of the view.
const Vec3 kBlastPosition{0.0f, -0.7f, 5.0f};
constexpr int kBlastSparks = 110;
// Camera filters, tuned for the race camera: the car sits about 18 units ahead.
constexpr float kRainIntensity = 0.55f;
constexpr float kRainSlant = 14.0f;
const Vec4 kRainColor{0.78f, 0.84f, 0.98f, 0.55f};
constexpr float kFocusDistance = 18.0f;
constexpr float kFocusRange = 7.0f;
constexpr float kFocusStrength = 7.0f;

std::shared_ptr<Material> particleMaterial(ShaderKind kind, const char* name) {
    return std::make_shared<Material>(kind, Vec4(1.0f), nullptr, name);
}

// The position is local to the parent: the follower for sprays and hits, the lens for the praise
// blast. The two streams pass no parent.
ParticleSystem& system(engine::Engine& e, const char* name, GameObject* parent,
                       const Vec3& position) {
    GameObject& o = e.createObject(name, parent);
    o.transform().localPosition = position;
    return o.addComponent<ParticleSystem>();
}

// A stream flying toward the camera from a thin box across the road far ahead.
ParticleSystem& oncoming(engine::Engine& e, const char* name, const Vec3& position,
                         const Vec3& box) {
    ParticleSystem& ps = system(e, name, nullptr, position);
    // The half turn about y points the emission down -z, toward the camera.
    ps.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    ps.shape.type = engine::ParticleShape::Box;
    ps.shape.boxSize = box;
    ps.simulationSpace = engine::SimulationSpace::World;
    ps.setSharedMaterial(particleMaterial(ShaderKind::Additive, name));
    return ps;
}

ParticleSystem& tyreSpray(engine::Engine& e, const char* name, GameObject& follower, float side) {
    ParticleSystem& ps =
        system(e, name, &follower, {side * kTyreHalfTrack, kTyreHeight, kTyreRear});
    ps.transform().setLocalEulerAngles(kSprayAngles);
    // Silent until a level's rate is set; level 0 keeps it at zero too.
    ps.emission.rateOverTime = 0.0f;
    ps.shape.angle = 22.0f;
    ps.shape.radius = 0.12f;
    ps.startLifetime = {0.45f, 0.8f};
    ps.startSpeed = {2.5f, 5.0f};
    ps.startSize = {0.25f, 0.45f};
    ps.startColor = engine::ColorRange({0.92f, 0.9f, 0.95f, 0.55f}, {1.0f, 0.8f, 0.55f, 0.45f});
    ps.sizeOverLifetime = {true, 0.7f, 2.4f};
    ps.colorOverLifetime = {true, Vec4(1.0f), {1.0f, 1.0f, 1.0f, 0.0f}};
    // Puffs already in the air stay where they were thrown when the follower moves, rather than
    // sliding along with the car.
    ps.simulationSpace = engine::SimulationSpace::World;
    ps.maxParticles = kSprayMax;
    ps.setSharedMaterial(particleMaterial(ShaderKind::Transparent, name));
    return ps;
}

// One burst at time zero and no steady emission. No spark outlives `seconds`, which is also the
// system's duration.
GameObject& sparkBurst(engine::Engine& e, const char* name, GameObject& parent,
                       const Vec3& position, int count, float seconds) {
    ParticleSystem& ps = system(e, name, &parent, position);
    ps.looping = false;
    ps.duration = seconds;
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts = {{0.0f, count}};
    ps.shape.type = engine::ParticleShape::Sphere;
    ps.shape.radius = 0.2f;
    ps.startLifetime = {0.25f, seconds};
    ps.startSpeed = {5.0f, 11.0f};
    ps.startSize = {0.07f, 0.16f};
    ps.startColor = engine::ColorRange({1.0f, 1.0f, 0.85f, 1.0f}, {1.0f, 0.6f, 0.15f, 1.0f});
    ps.colorOverLifetime = {true, Vec4(1.0f), {1.0f, 0.3f, 0.05f, 0.0f}};
    ps.gravityModifier = 0.8f;
    ps.renderMode = engine::ParticleRenderMode::StretchedBillboard;
    ps.velocityScale = 0.03f;
    // Shown again for every hit: once its sparks are out it hides itself until the next.
    ps.gameObject().addComponent<AutoDestroyEffect>().OnlyDeactivate = true;
    // Exactly the burst's size, so a caller that replaces the bursts must keep the number alive at
    // once within `count`.
    ps.maxParticles = count;
    ps.setSharedMaterial(particleMaterial(ShaderKind::Additive, name));
    return ps.gameObject();
}

}  // namespace

// Returns levels + 1 entries indexed by level, with the normal look at 0 and the full look at the
// end.
std::vector<FeverModeValue> feverLooks(std::size_t levels, const Vec4& normalSun) {
    std::vector<FeverModeValue> looks(levels + 1);
    for (std::size_t k = 0; k <= levels; ++k) {
        // With zero levels there is only the normal entry, and the test avoids dividing by zero.
        const float t = levels ? static_cast<float>(k) / static_cast<float>(levels) : 0.0f;
        const LookStop stop = lookAt(t, normalSun);
        FeverModeValue& v = looks[k];
        v.rateovertime_ps1 = glm::mix(kMotesNormal, kMotesTop, t);
        v.rateovertime_ps2 = k == 0 ? kLinesNormal : glm::mix(kLinesFirst, kLinesTop, t);
        v.rateovertime_leftTyre = v.rateovertime_rightTyre =
            k == 0 ? 0.0f : glm::mix(kSprayFirst, kSprayTop, t);
        v.albedo_ps1 = stop.motes;
        v.albedo_ps2 = stop.lines;
        v.skyboxMaterialTintColor = stop.sky;
        v.directionLightColor = stop.sun;
        // Rain over the upper half of the levels, focus blur on the top two.
        v.cameraFilterRain = 2 * k > levels;
        // Written as k + 1 because levels is unsigned and levels - 1 would wrap at zero. The k > 0
        // test keeps the normal look sharp even with a single level. With five levels, rain starts
        // at 3 and blur at 4.
        v.cameraFilterFocus = k > 0 && k + 1 >= levels;
    }
    return looks;
}

void buildFeverLook(engine::Engine& e, GameObject& lens) {
    auto& rain = lens.addComponent<engine::RainFilter>();
    rain.intensity = kRainIntensity;
    rain.slant = kRainSlant;
    rain.color = kRainColor;
    // Both filters start off, as in the level 0 entry.
    rain.setEnabled(false);
    auto& focus = lens.addComponent<engine::FocusBlurFilter>();
    focus.focusDistance = kFocusDistance;
    focus.focusRange = kFocusRange;
    focus.strength = kFocusStrength;
    focus.setEnabled(false);

    ParticleSystem& motes = oncoming(e, "AmbientParticles", kMotesPosition, kMotesBox);
    motes.emission.rateOverTime = kMotesNormal;
    motes.startLifetime = kMotesLifetime;
    motes.startSpeed = {5.0f, 11.0f};
    motes.startSize = {0.12f, 0.32f};
    motes.maxParticles = kMotesMax;
    ParticleSystem& lines = oncoming(e, "SpeedLines", kLinesPosition, kLinesBox);
    lines.emission.rateOverTime = kLinesNormal;
    lines.startLifetime = kLinesLifetime;
    lines.startSpeed = {50.0f, 65.0f};
    lines.startSize = {0.06f, 0.12f};
    lines.renderMode = engine::ParticleRenderMode::StretchedBillboard;
    lines.velocityScale = kLinesVelocityScale;
    lines.maxParticles = kLinesMax;

    // Sprays and hit bursts hang under this object, so their offsets are measured from the car.
    // The two streams stay outside it and do not shift with the car.
    GameObject& follower = e.createObject("PlayerCarEffects");
    follower.transform().localPosition = kFollowerPosition;
    follower.addComponent<PlayerCarFollower>();

    GameObject& holder = e.createObject("FeverMode");
    // The ref takes the addresses of the systems, so the streams and the follower have to be built
    // before it is filled.
    auto& ref = holder.addComponent<FeverModeRef>();
    ref._particle = &motes;
    ref.speedParticle = &lines;
    ref.leftTyre_ps = &tyreSpray(e, "LeftTyreSpray", follower, -1.0f);
    ref.rightTyre_ps = &tyreSpray(e, "RightTyreSpray", follower, 1.0f);
    ref.hitEff = &sparkBurst(e, "HitEffect", follower, kHitFront, kHitSparks, kHitSeconds);
    ref.hitEffLeft = &sparkBurst(e, "HitEffectLeft", follower,
                                 {-kHitSide.x, kHitSide.y, kHitSide.z}, kHitSparks, kHitSeconds);
    ref.hitEffRight = &sparkBurst(e, "HitEffectRight", follower, kHitSide, kHitSparks, kHitSeconds);
    // A level of zero or less adds no preview.
    if (gameOptions().feverLevel > 0)
        holder.addComponent<FeverPreview>().level = gameOptions().feverLevel;
}

GameObject& buildPerfectBlast(engine::Engine& e, GameObject& lens) {
    GameObject& blast = sparkBurst(e, "PerfectBlast", lens, kBlastPosition, kBlastSparks, 1.0f);
    // Relies on sparkBurst having put a ParticleSystem on the object it returns. The one-shot
    // setup, the self-hiding and the cap are kept; the settings below replace the hit's look.
    auto& ps = *blast.getComponent<ParticleSystem>();
    // Two halves of 55 make up the cap of 110. The second comes at 0.15 seconds, before the
    // shortest lifetime of 0.25 is over, so all 110 are alive together.
    ps.emission.bursts = {{0.0f, kBlastSparks / 2}, {0.15f, kBlastSparks / 2}};
    ps.startSpeed = {3.0f, 7.0f};
    ps.startSize = {0.08f, 0.2f};
    ps.sizeOverLifetime = {true, 1.0f, 0.3f};  // sparks burn down as they fly
    ps.gravityModifier = 0.25f;
    ps.startColor = engine::ColorRange({1.0f, 0.85f, 0.2f, 1.0f}, {1.0f, 0.3f, 0.85f, 1.0f});
    ps.colorOverLifetime = {true, Vec4(1.0f), {0.6f, 0.4f, 1.0f, 0.0f}};
    // Sparks in flight move with the lens, so the blast holds its place in the view while the
    // camera travels.
    ps.simulationSpace = engine::SimulationSpace::Local;
    return blast;
}

}  // namespace content
