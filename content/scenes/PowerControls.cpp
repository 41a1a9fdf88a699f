#include "content/scenes/PowerControls.h"

#include <memory>
#include <string>

#include "content/meshes/MeshBuilder.h"
#include "content/scenes/PlayerCarFollower.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiTextures.h"
#include "effects/PowerEffects.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "flow/UiManager.h"
#include "race/CameraShakeBulletShoot.h"
#include "race/PlayerPowers.h"
#include "race/Strings.h"

namespace content {

namespace {

using engine::AnimatedProperty;
using engine::GameObject;
using engine::Keyframe;
using engine::Vec2;
using engine::Vec4;

// The column: right of the score, clear of the touch pad below it.
const Vec2 kColumnPosition{400, 470};
constexpr float kButtonDiameter = 150.0f;
// Centre to centre, so neighbours stand 175 - 150 = 25 units apart.
constexpr float kButtonSpacing = 175.0f;
const Vec2 kBadgeOffset{56, 52};  // the counter on the button's upper right
constexpr float kBadgeDiameter = 70.0f;
constexpr int kCountFontSize = 38;

// The recoil: kicked back and up, then a few fading wobbles; rests from kKickRest on.
constexpr float kKickRest = 0.36f;
// Outlasts the last keyframe by 0.09 seconds, so the mount is already still when the clip ends and
// the change to the rest state shows no jump. Keep it no shorter than kKickRest.
constexpr float kKickLength = 0.45f;

// Two equal keys at zero hold the mount on its own origin, and the loop keeps it there for as long
// as the state lasts. It writes the same two properties as the kick, so neither keeps a leftover
// offset.
std::shared_ptr<const engine::AnimationClip> restClip() {
    auto clip = std::make_shared<engine::AnimationClip>("CameraRest", engine::WrapMode::Loop);
    const std::vector<Keyframe> still{{0.0f, Vec4(0.0f)}, {1.0f, Vec4(0.0f)}};
    clip->addCurve("", AnimatedProperty::LocalPosition, still);
    clip->addCurve("", AnimatedProperty::LocalEulerAngles, still);
    return clip;
}

std::shared_ptr<const engine::AnimationClip> kickClip() {
    auto clip = std::make_shared<engine::AnimationClip>("CameraShake", engine::WrapMode::Once);
    // The largest push comes first, 0.22 along z at 0.05 seconds, then 0.08 and 0.04, while x
    // changes sign from key to key: 0.03, -0.05, 0.035, -0.02. The zero keys at both ends make the
    // clip start and finish in the rest pose.
    clip->addCurve("", AnimatedProperty::LocalPosition,
                   {{0.0f, Vec4(0.0f)},
                    {0.05f, {0.03f, 0.06f, -0.22f, 0.0f}},
                    {0.12f, {-0.05f, -0.02f, -0.08f, 0.0f}},
                    {0.2f, {0.035f, 0.03f, -0.04f, 0.0f}},
                    {0.28f, {-0.02f, -0.01f, 0.0f, 0.0f}},
                    {kKickRest, Vec4(0.0f)}});
    // Uses the same key times as the position, so shift and tilt peak together.
    clip->addCurve("", AnimatedProperty::LocalEulerAngles,
                   {{0.0f, Vec4(0.0f)},
                    {0.05f, {-2.5f, 0.6f, 1.2f, 0.0f}},
                    {0.12f, {1.0f, -0.8f, -1.0f, 0.0f}},
                    {0.2f, {-0.6f, 0.4f, 0.6f, 0.0f}},
                    {0.28f, {0.3f, -0.2f, -0.3f, 0.0f}},
                    {kKickRest, Vec4(0.0f)}});
    clip->setLength(kKickLength);
    return clip;
}

std::shared_ptr<const engine::AnimatorController> kickController() {
    // Built on the first call and shared by every later mount, hence handed out as const.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "CameraShake";
        c->addParameter(CameraShakeBulletShoot::kShakeTrigger,
                        engine::AnimatorParameterType::Trigger);
        c->addState("Rest", restClip());
        c->addState("Shake", kickClip());
        const std::vector<engine::AnimatorCondition> fired{
            {CameraShakeBulletShoot::kShakeTrigger, engine::AnimatorConditionMode::If}};
        c->addTransition("Rest", "Shake", fired);
        c->addTransition("Shake", "Shake", fired);  // a new shot starts the recoil again
        // Has no trigger condition: the recoil falls back to rest by itself once the clip has run
        // through.
        c->addTransition("Shake", "Rest", {}, true, 1.0f);
        return std::shared_ptr<const engine::AnimatorController>(std::move(c));
    }();
    return controller;
}

// The powers' looks, in the frame of the car (its origin on the road, +z its front): the
// laser's beam from the front down the road, red on a wider pink glow; the bullet's tracer,
// a short gold streak.
constexpr float kCarFront = 2.4f;
constexpr float kBeamHeight = 0.7f;
constexpr float kBeamLength = 60.0f;
constexpr float kBeamCore = 0.16f;
constexpr float kBeamGlow = 0.4f;
constexpr Vec4 kBeamCoreColor{1.0f, 0.15f, 0.1f, 1.0f};
constexpr Vec4 kBeamGlowColor{0.9f, 0.05f, 0.1f, 0.7f};
constexpr float kTracerLength = 4.0f;
constexpr float kTracerThickness = 0.3f;
constexpr Vec4 kTracerColor{1.0f, 0.85f, 0.3f, 1.0f};

std::shared_ptr<const engine::Mesh> streak(const char* name, float thickness, float length,
                                           Vec4 color) {
    MeshBuilder b(name);
    b.setColor(color);
    b.box({-thickness / 2, -thickness / 2, 0.0f}, {thickness / 2, thickness / 2, length});
    return std::make_shared<const engine::Mesh>(b.finish());
}

engine::MeshRenderer& glowing(GameObject& o, std::shared_ptr<const engine::Mesh> mesh,
                              const char* name) {
    return o.addComponent<engine::MeshRenderer>(
        std::move(mesh), std::make_shared<engine::Material>(engine::ShaderKind::Additive,
                                                            Vec4(1.0f), nullptr, name));
}

PowerEffects& buildPowerEffects(engine::Engine& e) {
    GameObject& rider = e.createObject("PowerEffects");
    rider.addComponent<PlayerCarFollower>().rideAlong = true;
    auto& looks = rider.addComponent<PowerEffects>();

    GameObject& beam = e.createObject("LaserBeam", &rider);
    beam.transform().localPosition = {0.0f, kBeamHeight, kCarFront};
    glowing(e.createObject("LaserBeamGlow", &beam),
            streak("laser glow", kBeamGlow, kBeamLength, kBeamGlowColor), "laser glow");
    glowing(e.createObject("LaserBeamCore", &beam),
            streak("laser core", kBeamCore, kBeamLength, kBeamCoreColor), "laser core");
    beam.setActive(false);
    looks.laserBeam = &beam;

    GameObject& tracer = e.createObject("BulletTracer", &rider);
    looks.tracerRest = {0.0f, kBeamHeight, kCarFront};
    tracer.transform().localPosition = looks.tracerRest;
    glowing(tracer, streak("tracer", kTracerThickness, kTracerLength, kTracerColor), "tracer");
    tracer.setActive(false);
    looks.tracer = &tracer;
    return looks;
}

// A round power control with its counter; returns the counter.
engine::Text& powerButton(engine::Engine& e, const std::string& name, GameObject& column, float y,
                          ui::Icon icon, Vec4 face, std::function<void()> press) {
    engine::Button& button = ui::iconButton(e, name, column, {0, y}, kButtonDiameter, icon, face);
    button.onClick.addListener(std::move(press));
    GameObject& badge =
        ui::element(e, name + "Badge", button.gameObject(), kBadgeOffset, Vec2(kBadgeDiameter));
    ui::image(badge, ui::kInk, ui::discSprite()).raycastTarget = false;
    return ui::text(e, name + "Count", badge, {0, 0}, Vec2(kBadgeDiameter), "0", kCountFontSize,
                    ui::kWhite, true, engine::TextAnchor::MiddleCenter, false);
}

}  // namespace

CameraShakeBulletShoot& buildBulletShakeMount(engine::Engine& e, GameObject& rig) {
    GameObject& mount = e.createObject("CameraShakeMount", &rig);
    auto& kick = mount.addComponent<CameraShakeBulletShoot>();
    // The animator sits on the mount itself, so the clips move the mount and what hangs under it
    // and leave the rig's own transform alone.
    kick.CamerShakeAnimator = &mount.addComponent<engine::Animator>(kickController());
    return kick;
}

void buildPowerControls(engine::Engine& e, GameObject& race, UiManager& flow, PlayerPowers& powers,
                        CameraShakeBulletShoot& bulletShake) {
    // Its box holds the buttons and the badges, so the layout keeps all of them on screen.
    const Vec2 half{kBadgeOffset.x + kBadgeDiameter / 2,
                    kButtonSpacing + kBadgeOffset.y + kBadgeDiameter / 2};
    GameObject& column = ui::element(e, "PowerControls", race, kColumnPosition, 2.0f * half);
    powers.boldozerCountText =
        &powerButton(e, "BoldozerButton", column, kButtonSpacing, ui::Icon::Dozer, ui::kAccent,
                     [&flow] { flow.Btn_EnablePowers(Strings::POWER_BOLDOZER); });
    powers.lazerCountText = &powerButton(e, "LazerButton", column, 0, ui::Icon::Laser, ui::kDanger,
                                         [&flow] { flow.Btn_EnablePowers(Strings::POWER_LAZER); });
    PowerEffects& looks = buildPowerEffects(e);
    powers.bulletCountText =
        &powerButton(e, "BulletButton", column, -kButtonSpacing, ui::Icon::Bullet, ui::kSky,
                     [&flow, shake = engine::Ref<CameraShakeBulletShoot>(&bulletShake),
                      shot = engine::Ref<PowerEffects>(&looks)] {
                         flow.Btn_EnablePowers(Strings::POWER_BULLET);
                         if (CameraShakeBulletShoot* kick = shake.get()) kick->ShakeCamera();
                         if (PowerEffects* tracer = shot.get()) tracer->FireBullet();
                     });
}

}  // namespace content
