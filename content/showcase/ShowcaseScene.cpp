/*
 * Builds a small scene that exercises the renderer, the interface and the sound, with its
 * textures, meshes and hum computed in code. buildShowcaseScene first lets buildStage set the
 * render settings and place the camera, lights, solids and sparks, then lets buildInterface lay
 * out the title, badge and slider. The painters and mesh helpers above them only make assets; the
 * two builders put these into the engine. Nothing here runs after the build: ShowcaseMover swings
 * the ball, and ShowcaseHud fits the layout, sweeps the slider and turns the sky. The constants at
 * the top depend on each other in places, so sizes and positions should change together.
 */
#include "content/showcase/ShowcaseScene.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "content/meshes/MeshBuilder.h"
#include "content/showcase/ShowcaseHud.h"
#include "content/showcase/ShowcaseMover.h"
#include "content/textures/TexturePainter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/FocusBlurFilter.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RainFilter.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace content {

using engine::GameObject;
using engine::Material;
using engine::ShaderKind;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// ---- the look
constexpr Vec4 kZenith{0.16f, 0.33f, 0.72f, 1.0f};
// Serves as the fog colour too, so distant ground fades towards the lowest shade of the sky.
constexpr Vec4 kHorizon{0.74f, 0.84f, 0.95f, 1.0f};
constexpr Vec4 kBelowHorizon{0.55f, 0.6f, 0.66f, 1.0f};
constexpr Vec4 kCloud{1.0f, 1.0f, 1.0f, 0.85f};
constexpr float kCloudCore = 0.55f;  // of a puff's radius, before its edge starts to fade
constexpr Vec4 kSkyTint{1.0f, 0.96f, 0.92f, 1.0f};
constexpr Vec4 kGroundLight{0.42f, 0.55f, 0.36f, 1.0f};
constexpr Vec4 kGroundDark{0.33f, 0.45f, 0.29f, 1.0f};
constexpr Vec4 kBoxRed{0.86f, 0.12f, 0.1f, 1.0f};
constexpr Vec4 kCrateWood{0.62f, 0.42f, 0.22f, 1.0f};
constexpr Vec4 kCrateBand{0.36f, 0.22f, 0.1f, 1.0f};
constexpr Vec4 kBallBlue{0.15f, 0.35f, 0.95f, 1.0f};
constexpr Vec4 kLampColor{1.0f, 0.55f, 0.15f, 1.0f};
constexpr Vec4 kSunColor{1.0f, 0.96f, 0.88f, 1.0f};
constexpr Vec4 kAmbient{0.34f, 0.37f, 0.45f, 1.0f};
constexpr Vec4 kSpark{1.0f, 0.7f, 0.25f, 1.0f};
// Alpha 0, so a spark fades away over its life instead of vanishing at full strength.
constexpr Vec4 kSparkEnd{1.0f, 0.3f, 0.05f, 0.0f};
constexpr Vec4 kTitleColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4 kOutlineColor{0.0f, 0.0f, 0.0f, 0.85f};
constexpr Vec4 kTrackColor{0.1f, 0.1f, 0.12f, 0.75f};
constexpr Vec4 kFillColor{1.0f, 0.55f, 0.15f, 1.0f};
constexpr Vec4 kBadgeRing{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Vec4 kBadgeCore{0.85f, 0.12f, 0.1f, 1.0f};
constexpr Vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};

// ---- the stage (units; +z away from the camera)
constexpr Vec3 kCameraPosition{0.0f, 2.4f, -6.0f};
constexpr Vec3 kCameraTarget{0.0f, 0.9f, 3.0f};
constexpr Vec3 kSunEuler{48.0f, -35.0f, 0.0f};
constexpr float kSunIntensity = 1.0f;
constexpr Vec2 kGroundSize{60.0f, 120.0f};
constexpr float kGroundBehind = 4.0f;  // the ground starts this far behind the camera
// Checker squares along the ground's length; the picture holds two by two of them.
constexpr float kGroundTiles = kGroundSize.y / (2.0f * kShowcaseTile);
// The height is half of kBoxSize, which stands the box on the ground; the crate's 0.5 follows from
// its size of 1 in the same way.
constexpr Vec3 kBoxPosition{-1.7f, 0.6f, 2.0f};
constexpr float kBoxSize = 1.2f;
constexpr float kBoxTurn = 30.0f;
constexpr Vec3 kCratePosition{2.0f, 0.5f, 4.5f};
constexpr float kCrateSize = 1.0f;
// With a radius of 0.45 the ball hangs 0.05 above the ground.
constexpr Vec3 kBallCenter{0.0f, 0.5f, 0.5f};
constexpr float kBallRadius = 0.45f;
constexpr int kBallDetail = 2;
constexpr Vec3 kLampPosition{1.0f, 0.35f, 7.0f};
constexpr float kLampIntensity = 2.6f;
constexpr float kLampRange = 3.2f;
constexpr float kBulbRadius = 0.12f;
constexpr float kPostsFrom = 9.0f;  // z of the first pair of posts
constexpr float kPostsStep = 5.0f;  // z between pairs
constexpr float kPostsSide = 3.2f;  // x either side
constexpr Vec3 kPostSize{0.25f, 2.2f, 0.25f};
constexpr float kFogStart = 25.0f;
// The ground ends 116 units in front of the camera, well past this distance, so its far edge is
// lost in full fog.
constexpr float kFogEnd = 70.0f;
constexpr float kRainIntensity = 0.35f;
constexpr float kFocusDistance = 5.0f;
constexpr float kFocusRange = 12.0f;  // sharp from the camera to past the lamp
constexpr float kBlurStrength = 5.0f;

// ---- the sparks
constexpr float kSparkRate = 40.0f;
constexpr float kSparkLifetime = 1.1f;
constexpr float kSparkSpeedMin = 1.2f;
constexpr float kSparkSpeedMax = 2.4f;
constexpr float kSparkSizeMin = 0.06f;
constexpr float kSparkSizeMax = 0.14f;
constexpr float kSparkGravity = 0.25f;
constexpr float kSparkCone = 20.0f;
constexpr float kSparkRadius = 0.08f;
// Room to spare: 40 sparks a second living 1.1 seconds make about 44 at once. Raise it along with
// the rate or the lifetime.
constexpr int kSparkMax = 100;

// ---- the interface, at the 1080 x 1920 reference
constexpr Vec2 kTitleSize{1000.0f, 150.0f};
constexpr float kTitleTop = 60.0f;
constexpr int kTitleFont = 120;
constexpr Vec2 kTitleOutline{4.0f, -4.0f};
constexpr Vec2 kSubtitleSize{1000.0f, 70.0f};
// The title takes up 60 to 210 from the top, so the subtitle starts 5 units below it.
constexpr float kSubtitleTop = 215.0f;
constexpr int kSubtitleFont = 48;
constexpr Vec2 kBadgeSize{150.0f, 150.0f};
constexpr Vec2 kBadgeCorner{40.0f, -40.0f};  // from the upper-left corner
constexpr Vec2 kSliderSize{760.0f, 44.0f};
constexpr float kSliderBottom = 140.0f;
// Taller than the 44 unit track, so the handle stands out by 10 above and below.
constexpr Vec2 kHandleSize{64.0f, 64.0f};
constexpr const char* kTitleText = "SKIDRA";
constexpr const char* kSubtitleText = "renderer showcase";

// ---- the hum: whole cycles of each tone in the loop, so it joins without a click
constexpr float kHumSeconds = 2.0f;
// In 2 seconds these make 220, 330 and 440 cycles. A loop of 2.5 seconds would cut the 165 Hz tone
// at 412.5 cycles and click at the join.
constexpr float kHumTones[] = {110.0f, 165.0f, 220.0f};
// Three tones in step could add up to 3, so the samples stay within 0.36 either way, clear of
// clipping at 1.
constexpr float kHumLevel = 0.12f;
// One whole cycle in the 2 second loop; it has to end where it began, just like the tones.
constexpr float kHumWobble = 0.5f;  // tremolo cycles per second
constexpr float kHumVolume = 0.5f;

// Twice as wide as high, for a full turn around and a half turn from straight up to straight down.
constexpr int kSkyWidth = 1024;
constexpr int kSkyHeight = 512;
constexpr int kCheckerSize = 64;
constexpr int kCrateTexture = 64;
constexpr int kBadgeTexture = 128;

// Colours each pixel by its height above the horizon, then blends the puffs over it one after
// another. Nothing wraps a puff round the left and right edges, so each must lie wholly between 0
// and 1 across, as the outermost do at 0.07 and 0.91.
std::shared_ptr<engine::Texture> skyPanorama() {
    // A few clouds low over the horizon, so the turning shows: puffs in fractions of the
    // panorama (centre, then radii), each with a soft edge.
    const Vec2 puffs[][2] = {
        {{0.10f, 0.440f}, {0.030f, 0.012f}}, {{0.13f, 0.435f}, {0.025f, 0.016f}},
        {{0.40f, 0.445f}, {0.040f, 0.010f}}, {{0.44f, 0.440f}, {0.020f, 0.014f}},
        {{0.66f, 0.450f}, {0.030f, 0.008f}}, {{0.86f, 0.430f}, {0.035f, 0.015f}},
        {{0.89f, 0.437f}, {0.020f, 0.010f}}};
    auto t = std::make_shared<engine::Texture>(kSkyWidth, kSkyHeight, "showcase sky");
    const Vec2 size(kSkyWidth, kSkyHeight);
    for (int y = 0; y < kSkyHeight; ++y)
        for (int x = 0; x < kSkyWidth; ++x) {
            // Sampled at the pixel's centre, hence the half.
            const Vec2 at = (Vec2(x, y) + 0.5f) / size;
            const float up = 1.0f - 2.0f * at.y;  // 1 straight up, 0 at the horizon
            // The root makes the blue come quickly above the horizon: at a quarter of the way up
            // the mix is already half zenith. It is taken only where `up` is not negative.
            Vec4 c = up >= 0.0f ? glm::mix(kHorizon, kZenith, std::sqrt(up)) : kBelowHorizon;
            for (const auto& p : puffs) {
                // Distance in units of the puff's own radii, so 1 is the rim of the ellipse
                // whatever its shape: 0.03 to the right of the first puff's centre gives 1.
                const float d = glm::length((at - p[0]) / p[1]);
                // Cloud covers 0.85 of the sky up to 0.55 of the radius and thins to nothing at
                // the rim. The target's alpha is 1, so the sky stays opaque.
                c = glm::mix(c, Vec4(Vec3(kCloud), 1.0f),
                             kCloud.a * (1.0f - glm::smoothstep(kCloudCore, 1.0f, d)));
            }
            t->setPixel(x, y, c);
        }
    t->smooth = true;
    return t;
}

// Four squares of 32 pixels, two light and two dark on the diagonals. kGroundTiles counts on there
// being two along each side.
std::shared_ptr<engine::Texture> checker() {
    auto t = std::make_shared<engine::Texture>(kCheckerSize, kCheckerSize, "showcase checker");
    const int half = kCheckerSize / 2;
    for (int y = 0; y < kCheckerSize; ++y)
        for (int x = 0; x < kCheckerSize; ++x)
            t->setPixel(x, y, ((x / half) + (y / half)) % 2 ? kGroundLight : kGroundDark);
    return t;
}

// Paints planks' edges as a frame with one brace across. The order matters only against the wood,
// which has to go on first.
std::shared_ptr<engine::Texture> crateTexture() {
    auto t = std::make_shared<engine::Texture>(kCrateTexture, kCrateTexture, "showcase crate");
    TexturePainter paint(*t);
    paint.fill(kCrateWood);
    // 8 of the 64 pixels, used for the frame and for where the brace's corners fall.
    const int band = kCrateTexture / 8;
    paint.fillRect(0, 0, kCrateTexture, band, kCrateBand);
    paint.fillRect(0, kCrateTexture - band, kCrateTexture, kCrateTexture, kCrateBand);
    paint.fillRect(0, 0, band, kCrateTexture, kCrateBand);
    paint.fillRect(kCrateTexture - band, 0, kCrateTexture, kCrateTexture, kCrateBand);
    // The corners go round the outline in order: the strip starts across one corner of the
    // picture, at (0, 8) and (8, 0), and ends across the opposite one, at (64, 56) and (56, 64).
    const Vec2 diagonal[] = {
        {0, static_cast<float>(band)},
        {static_cast<float>(band), 0},
        {static_cast<float>(kCrateTexture), static_cast<float>(kCrateTexture - band)},
        {static_cast<float>(kCrateTexture - band), static_cast<float>(kCrateTexture)}};
    paint.fillPolygon(diagonal, kCrateBand);
    return t;
}

// Paints from the back to the front: ring, core, then arrow, each covering part of the one before.
// Every call makes a texture of its own.
std::shared_ptr<engine::Texture> badgeTexture() {
    auto t = std::make_shared<engine::Texture>(kBadgeTexture, kBadgeTexture, "showcase badge");
    TexturePainter paint(*t);
    // Leaves the corners outside the round badge see-through.
    paint.fill(kClear);
    // 64, which is both the centre and the ring's radius, so the ring just touches the picture's
    // edges.
    const float c = kBadgeTexture * 0.5f;
    paint.fillEllipse({c, c}, {c, c}, kBadgeRing);
    // A radius of about 46, which leaves a ring some 18 pixels wide; the arrow's tip, 38.4 from
    // the centre, stays inside the core.
    paint.fillEllipse({c, c}, {c * 0.72f, c * 0.72f}, kBadgeCore);
    // An arrow pointing right, so a mirrored picture would show at once.
    const Vec2 arrow[] = {{c * 0.55f, c * 0.75f}, {c * 1.1f, c * 0.75f}, {c * 1.1f, c * 0.5f},
                          {c * 1.6f, c},          {c * 1.1f, c * 1.5f},  {c * 1.1f, c * 1.25f},
                          {c * 0.55f, c * 1.25f}};
    paint.fillPolygon(arrow, kTitleColor);
    return t;
}

// Adds up the tones sample by sample and swells the sum slowly. The samples join at the loop's
// ends because each sine completes whole cycles within kHumSeconds.
std::shared_ptr<engine::AudioClip> hum() {
    const int frames = static_cast<int>(kHumSeconds * engine::AudioClip::kSampleRate);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        // Time comes from the index and not from a running sum, so rounding cannot drift the last
        // sample away from the join.
        const double t = static_cast<double>(i) / engine::AudioClip::kSampleRate;
        double v = 0.0;
        for (float hz : kHumTones) v += std::sin(2.0 * std::numbers::pi * hz * t);
        // Swings between 0.5 and 1, so the hum grows and sinks but never falls silent.
        const double wobble = 0.75 + 0.25 * std::sin(2.0 * std::numbers::pi * kHumWobble * t);
        samples[static_cast<std::size_t>(i)] = static_cast<float>(kHumLevel * v * wobble);
    }
    return std::make_shared<engine::AudioClip>(
        engine::AudioClip::fromFloats("showcase hum", 1, samples));
}

// Makes a box centred on its origin, so an object that stands on the ground must be lifted by half
// its height. Without `textured` no mapper is set.
std::shared_ptr<const engine::Mesh> boxMesh(const std::string& name, const Vec3& size,
                                            bool textured) {
    MeshBuilder b(name);
    if (textured)
        // Each face shows the whole picture: u and v from the two axes across the face.
        b.setUvMapper([size](const Vec3& p, const Vec3& n) {
            // Takes the point from -size/2..size/2 to 0..1 on each axis, so no side of the box may
            // be 0.
            const Vec3 q = p / size + 0.5f;
            // The sign is dropped, so opposite faces share one rule.
            const Vec3 a = glm::abs(n);
            // On a side face v runs down from the top edge: on the 1 unit crate the point (0.5,
            // 0.5, 0) gives q = (1, 1, 0.5) and so (0.5, 0).
            if (a.x > a.y && a.x > a.z) return Vec2(q.z, 1.0f - q.y);
            if (a.y > a.z) return Vec2(q.x, q.z);
            return Vec2(q.x, 1.0f - q.y);
        });
    b.box(-size * 0.5f, size * 0.5f);
    return std::make_shared<engine::Mesh>(b.finish());
}

// The mesh may be null when the caller sets it on the renderer later, as for the ball. The
// renderer is added in every case, which is why callers use getComponent on the result without a
// check.
GameObject& meshObject(engine::Engine& e, const char* name,
                       std::shared_ptr<const engine::Mesh> mesh, std::shared_ptr<Material> material,
                       const Vec3& position) {
    GameObject& o = e.createObject(name);
    o.transform().localPosition = position;
    o.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

// Both anchors meet in one point, so sizeDelta is the element's full size and `position` is the
// way from that point to the pivot. The title, with both at the top middle and a position of (0,
// -60), has its upper edge 60 below the layout's.
engine::RectTransform& element(engine::Engine& e, const char* name, GameObject& parent,
                               const Vec2& anchor, const Vec2& pivot, const Vec2& size,
                               const Vec2& position) {
    GameObject& o = e.createObject(name, &parent);
    engine::RectTransform& rt = engine::RectTransform::require(o);
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.sizeDelta = size;
    rt.setAnchoredPosition(position);
    return rt;
}

// Sets the look of the whole renderer first, then creates the objects front to back in no binding
// order; only the steps within one object depend on each other.
void buildStage(engine::Engine& e) {
    auto& rendering = e.system<engine::Rendering>();
    // A reference to the live settings, so the lines below change the renderer itself.
    engine::RenderSettings& look = rendering.settings;
    look.ambientColor = kAmbient;
    // ShowcaseHud finds this material through the settings and turns it while the scene runs.
    look.skybox =
        std::make_shared<Material>(ShaderKind::Sky, Vec4(1.0f), skyPanorama(), "showcase sky");
    look.skybox->setColor(Material::kTint, kSkyTint);
    look.fog = true;
    look.fogMode = engine::FogMode::Linear;
    look.fogColor = kHorizon;
    look.fogStart = kFogStart;
    look.fogEnd = kFogEnd;

    GameObject& camera = e.createObject(kShowcaseCamera);
    camera.tag = "MainCamera";
    camera.transform().localPosition = kCameraPosition;
    // Needs the position set just above, since the direction to the target depends on where the
    // camera stands.
    camera.transform().lookAt(kCameraTarget);
    camera.addComponent<engine::Camera>();
    camera.addComponent<engine::RainFilter>().intensity = kRainIntensity;
    auto& blur = camera.addComponent<engine::FocusBlurFilter>();
    blur.focusDistance = kFocusDistance;
    blur.focusRange = kFocusRange;
    blur.strength = kBlurStrength;

    GameObject& sun = e.createObject("Sun");
    sun.transform().setLocalEulerAngles(kSunEuler);
    sun.addComponent<engine::Light>(engine::LightType::Directional, kSunColor, kSunIntensity);

    // The ground: one quad, the checker repeated along it.
    MeshBuilder ground("showcase ground");
    // Maps the quad once onto 0..1 in both directions; the repeats come from mainTextureScale
    // below.
    ground.setUvMapper(
        [](const Vec3& p, const Vec3&) { return Vec2(p.x, p.z) / kGroundSize + 0.5f; });
    const Vec3 corners[] = {{-kGroundSize.x * 0.5f, 0, -kGroundSize.y * 0.5f},
                            {-kGroundSize.x * 0.5f, 0, kGroundSize.y * 0.5f},
                            {kGroundSize.x * 0.5f, 0, kGroundSize.y * 0.5f},
                            {kGroundSize.x * 0.5f, 0, -kGroundSize.y * 0.5f}};
    ground.faceToward(corners, {0, 1, 0});
    auto groundMaterial =
        std::make_shared<Material>(ShaderKind::Lit, Vec4(1.0f), checker(), "showcase ground");
    // The ground is half as wide as it is long, so it gets half as many repeats across, which
    // keeps the checks square. With a kShowcaseTile of 1 that is 60 pictures along and 30 across,
    // each 2 by 2 units.
    groundMaterial->mainTextureScale =
        Vec2(kGroundTiles * kGroundSize.x / kGroundSize.y, kGroundTiles);
    // The quad is centred on its origin, so its middle goes to z = -6 - 4 + 60 = 50 and the ground
    // runs from -10 to 110.
    meshObject(e, "Ground", std::make_shared<engine::Mesh>(ground.finish()), groundMaterial,
               {0.0f, 0.0f, kCameraPosition.z - kGroundBehind + kGroundSize.y * 0.5f});

    GameObject& box =
        meshObject(e, kShowcaseLitBox, boxMesh("showcase box", Vec3(kBoxSize), false),
                   std::make_shared<Material>(ShaderKind::Lit, kBoxRed), kBoxPosition);
    // Turned about the upright axis only, so it still stands flat on the ground.
    box.transform().setLocalEulerAngles({0.0f, kBoxTurn, 0.0f});
    box.getComponent<engine::MeshRenderer>()->castsBlobShadow = true;

    meshObject(e, "Crate", boxMesh("showcase crate", Vec3(kCrateSize), true),
               std::make_shared<Material>(ShaderKind::Lit, Vec4(1.0f), crateTexture()),
               kCratePosition)
        .getComponent<engine::MeshRenderer>()
        ->castsBlobShadow = true;

    // Posts sharing one mesh and one look, each in its own colour: one draw call for them all.
    auto postMesh = boxMesh("showcase post", kPostSize, false);
    auto postMaterial =
        std::make_shared<Material>(ShaderKind::Lit, Vec4(1.0f), nullptr, "showcase post");
    // Even numbers stand on the left and odd ones on the right. The whole-number i / 2 gives both
    // of a pair the same depth: 0 and 1 at z = 9, 2 and 3 at z = 14.
    for (int i = 0; i < kShowcasePostCount; ++i) {
        const float side = i % 2 ? kPostsSide : -kPostsSide;
        GameObject& post = meshObject(
            e, "Post", postMesh, postMaterial,
            {side, kPostSize.y * 0.5f, kPostsFrom + kPostsStep * static_cast<float>(i / 2)});
        // Round the colour wheel, a third of a turn between the channels.
        const float turn =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kShowcasePostCount;
        // Each channel lies between 0 and 1: the first post, at turn 0, gets (1, 0.25, 0.25), a
        // light red.
        const Vec3 wheel =
            0.5f +
            0.5f * glm::cos(Vec3(turn) + Vec3(0.0f, 2.0f, 4.0f) * std::numbers::pi_v<float> / 3.0f);
        post.getComponent<engine::MeshRenderer>()->material().color = Vec4(wheel, 1.0f);
    }

    // Created without a mesh, which is built and set on its renderer just below.
    GameObject& ball =
        meshObject(e, kShowcaseBall, nullptr,
                   std::make_shared<Material>(ShaderKind::Lit, kBallBlue), kBallCenter);
    MeshBuilder ballMesh("showcase ball");
    ballMesh.ball(Vec3(0.0f), Vec3(kBallRadius), kBallDetail);
    auto* ballRenderer = ball.getComponent<engine::MeshRenderer>();
    ballRenderer->mesh = std::make_shared<engine::Mesh>(ballMesh.finish());
    ballRenderer->castsBlobShadow = true;
    // The mover places the ball around this centre as soon as it starts; left at its default, the
    // ball would jump to the origin.
    ball.addComponent<ShowcaseMover>().center = kBallCenter;

    // The lamp: a point light, its bulb and sparks rising from it.
    GameObject& lamp = e.createObject(kShowcaseLamp);
    // The bulb and the sparks are children without an offset, so moving the lamp takes them, the
    // light and the sound along.
    lamp.transform().localPosition = kLampPosition;
    auto& light =
        lamp.addComponent<engine::Light>(engine::LightType::Point, kLampColor, kLampIntensity);
    light.range = kLampRange;
    MeshBuilder bulb("showcase bulb");
    bulb.ball(Vec3(0.0f), Vec3(kBulbRadius), 1);
    GameObject& bulbObject = e.createObject("Bulb", &lamp);
    // Unlit, so the bulb shows its full colour whatever light falls on it.
    bulbObject.addComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(bulb.finish()),
        std::make_shared<Material>(ShaderKind::Unlit, kLampColor));
    GameObject& sparks = e.createObject("Sparks", &lamp);
    sparks.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // the cone's +z points up
    auto& ps = sparks.addComponent<engine::ParticleSystem>();
    ps.emission.rateOverTime = kSparkRate;
    // A single value gives all sparks the same life, while speed and size below vary between two
    // bounds.
    ps.startLifetime = kSparkLifetime;
    ps.startSpeed = {kSparkSpeedMin, kSparkSpeedMax};
    ps.startSize = {kSparkSizeMin, kSparkSizeMax};
    ps.startColor = kSpark;
    ps.gravityModifier = kSparkGravity;
    ps.shape.angle = kSparkCone;
    ps.shape.radius = kSparkRadius;
    ps.simulationSpace = engine::SimulationSpace::World;
    ps.maxParticles = kSparkMax;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.end = kSparkEnd;
    ps.renderMode = engine::ParticleRenderMode::StretchedBillboard;
    ps.setSharedMaterial(
        std::make_shared<Material>(ShaderKind::Additive, Vec4(1.0f), nullptr, "showcase sparks"));

    auto& source = lamp.addComponent<engine::AudioSource>();
    source.clip = hum();
    // Relies on hum() ending where it began.
    source.loop = true;
    source.volume = kHumVolume;
}

// Lays everything out in reference units under one layout object and leaves the fit to the real
// screen to ShowcaseHud, which scales that object.
void buildInterface(engine::Engine& e) {
    GameObject& canvas = e.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    GameObject& layoutObject = e.createObject("Layout", &canvas);
    engine::RectTransform& layout = engine::RectTransform::require(layoutObject);
    // A fixed size, so the elements' numbers hold on any screen; only the scale changes.
    layout.sizeDelta = Vec2(engine::UiSystem::kReferenceWidth, engine::UiSystem::kReferenceHeight);

    engine::RectTransform& title = element(e, kShowcaseTitle, layoutObject, {0.5f, 1.0f},
                                           {0.5f, 1.0f}, kTitleSize, {0.0f, -kTitleTop});
    auto& titleText = title.gameObject().addComponent<engine::Text>();
    titleText.text = kTitleText;
    titleText.fontSize = kTitleFont;
    titleText.bold = true;
    titleText.alignment = engine::TextAnchor::MiddleCenter;
    titleText.color = kTitleColor;
    auto& outline = title.gameObject().addComponent<engine::Outline>();
    outline.effectColor = kOutlineColor;
    outline.effectDistance = kTitleOutline;

    engine::RectTransform& subtitle = element(e, "Subtitle", layoutObject, {0.5f, 1.0f},
                                              {0.5f, 1.0f}, kSubtitleSize, {0.0f, -kSubtitleTop});
    auto& subtitleText = subtitle.gameObject().addComponent<engine::Text>();
    subtitleText.text = kSubtitleText;
    subtitleText.fontSize = kSubtitleFont;
    subtitleText.alignment = engine::TextAnchor::MiddleCenter;
    subtitle.gameObject().addComponent<engine::Outline>().effectColor = kOutlineColor;

    // Anchor and pivot are both the upper-left corner, so kBadgeCorner sets the gap to the
    // layout's left and top edges.
    engine::RectTransform& badge =
        element(e, "Badge", layoutObject, {0.0f, 1.0f}, {0.0f, 1.0f}, kBadgeSize, kBadgeCorner);
    badge.gameObject().addComponent<engine::Image>().setTexture(badgeTexture());

    engine::RectTransform& sliderRect = element(e, "Slider", layoutObject, {0.5f, 0.0f},
                                                {0.5f, 0.0f}, kSliderSize, {0.0f, kSliderBottom});
    GameObject& sliderObject = sliderRect.gameObject();
    sliderObject.addComponent<engine::Image>().color = kTrackColor;
    auto& slider = sliderObject.addComponent<engine::Slider>();
    engine::RectTransform& fill =
        element(e, "Fill", sliderObject, {0.0f, 0.0f}, {0.5f, 0.5f}, Vec2(0.0f), Vec2(0.0f));
    // Parts the anchors to opposite corners of the slider, so the size of 0 given above now means
    // no margin and the fill stretches over the track.
    fill.anchorMax = {1.0f, 1.0f};
    fill.gameObject().addComponent<engine::Image>().color = kFillColor;
    engine::RectTransform& handle =
        element(e, "Handle", sliderObject, {0.0f, 0.5f}, {0.5f, 0.5f}, kHandleSize, Vec2(0.0f));
    auto& handleImage = handle.gameObject().addComponent<engine::Image>();
    handleImage.setTexture(badgeTexture());
    // The slider has to know both parts for its value to show; they are set before ShowcaseHud
    // begins to sweep it.
    slider.fillRect = &fill;
    slider.handleRect = &handle;

    // Sits on the canvas, above the layout it scales, and gets its two references here; it skips
    // whichever is not set.
    auto& hud = canvas.addComponent<ShowcaseHud>();
    hud.layout = &layout;
    hud.slider = &slider;
}

}  // namespace

// Adds to the engine as it stands and clears nothing first, so a second call would create all the
// objects again.
void buildShowcaseScene(engine::Engine& engine) {
    buildStage(engine);
    buildInterface(engine);
}

}  // namespace content
