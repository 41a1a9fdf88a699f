#include "content/scenes/GameplayScene.h"

#include "content/scenes/FeverLook.h"
#include "content/scenes/GameOptions.h"
#include "content/scenes/PowerControls.h"
#include "content/scenes/RaceInterface.h"
#include "content/scenes/RosterPictures.h"
#include "content/scenes/SkyPanorama.h"
#include "content/scenes/Templates.h"
#include "content/scenes/TutorialHints.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiTextures.h"
#include "content/textures/DecalTextures.h"
#include "content/textures/EmojiTextures.h"
#include "effects/CameraShake.h"
#include "effects/EmojiManager.h"
#include "effects/StartCue.h"
#include "effects/SteeringEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Canvas.h"
#include "flow/FocusRing.h"
#include "flow/HelpManager.h"
#include "flow/SelectPlayerCar.h"
#include "flow/UiManager.h"
#include "flow/ZelcanvasScaler.h"
#include "platform/RewardAdsHandler.h"
#include "race/CameraShakeBulletShoot.h"
#include "race/CarSteering.h"
#include "race/FinishLine.h"
#include "race/GameManager.h"
#include "race/GameMode.h"
#include "race/InputManager.h"
#include "race/LevelManager.h"
#include "race/LoadRoadScene.h"
#include "race/OpponentController.h"
#include "race/OpponentController1.h"
#include "race/PauseController.h"
#include "race/PlayerController.h"
#include "race/PlayerHitCounter.h"
#include "race/PlayerPowers.h"
#include "race/RoadsController.h"
#include "race/ScoreManager.h"
#include "race/Strings.h"
#include "race/TestSliders.h"
#include "race/Touchpad.h"
#include "race/UpgradeLevel.h"
#include "race/Vehicle.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// The camera sits behind and above the car (at z 22) and looks down the road.
const Vec3 kCameraPosition{0.0f, 2.4f, 5.5f};
const Vec3 kCameraTarget{0.0f, -4.4f, 42.0f};
// Held pad: lower and closer, the car still whole on screen.
constexpr float kLeanInHeight = 1.5f;
constexpr float kLeanInDepth = 10.0f;
constexpr float kCameraFieldOfView = 68.0f;
const Vec3 kSunAngles{48.0f, -35.0f, 0.0f};
constexpr Vec4 kSunColor{1.0f, 0.96f, 0.88f, 1.0f};
constexpr float kSunIntensity = 1.1f;
constexpr Vec4 kAmbient{0.46f, 0.5f, 0.58f, 1.0f};
// Opponent cars in the pool: enough for two or three in every lane ahead.
constexpr int kOpponentPoolSize = 12;
// Cars of the queue traffic, when the scene carries it beside the lane traffic.
constexpr int kQueuePoolSize = 6;

// The touch pad covers the lower part of the screen, under the steering indicator.
const Vec2 kPadPosition{0, -384};
const Vec2 kPadSize{1080, 1152};
// The steering rope: a horizontal bar turned a quarter, so the mark's local y runs across
// the screen with the car; scaled so the car's range spans most of the bar.
const Vec2 kRopePosition{0, -840};
const Vec2 kRopeSize{1.6f, 24};
constexpr float kRopeScale = 22.0f;
constexpr float kRopeTurn = 90.0f;
const Vec2 kMarkSize{3.0f, 3.0f};
// The steering help's row, just over the steering bar.
const Vec2 kHelpPosition{0, -738};
const Vec2 kHelpSize{1000, 164};
// The scene's tuning sliders sit low on the left, clear of the window's debug panel at the top.
const Vec2 kDebugPanelPosition{-250, -250};
const Vec2 kDebugPanelSize{560, 420};

// The camera rig follows and leans in; the mount under it takes the bullet control's kick, the
// jitter under that the shakes, and the lens under that, the camera itself, the crash's
// pull-back: each is written by one mover only, so no mover ever stops another's.
struct CameraRig {
    engine::GameObject& rig;
    engine::GameObject& jitter;
    engine::GameObject& lens;
    CameraShakeBulletShoot& bulletShake;
};

CameraRig buildWorld(engine::Engine& e) {
    engine::GameObject& rig = e.createObject("Main Camera");
    rig.transform().setPosition(kCameraPosition);
    rig.transform().lookAt(kCameraTarget);
    CameraShakeBulletShoot& bulletShake = buildBulletShakeMount(e, rig);
    engine::GameObject& jitter = e.createObject("CameraJitter", &bulletShake.gameObject());
    engine::GameObject& lens = e.createObject("Lens", &jitter);
    lens.tag = Strings::cameraTag;
    lens.addComponent<engine::Camera>().fieldOfView = kCameraFieldOfView;

    engine::RenderSettings& look = e.system<engine::Rendering>().settings;
    look.ambientColor = kAmbient;
    look.skybox = std::make_shared<engine::Material>(engine::ShaderKind::Sky, Vec4(1.0f),
                                                     skyPanorama(), "sky");
    look.skybox->setColor(engine::Material::kTint, Vec4(1.0f));
    look.skybox->setFloat(engine::Material::kRotation, 0.0f);
    look.fog = true;
    return {rig, jitter, lens, bulletShake};
}

engine::Light& buildSun(engine::Engine& e) {
    engine::GameObject& sun = e.createObject("Directional Light");
    sun.transform().setEulerAngles(kSunAngles);
    return sun.addComponent<engine::Light>(engine::LightType::Directional, kSunColor,
                                           kSunIntensity);
}

struct Interface {
    engine::GameObject* canvas;
    engine::GameObject* userHelpUI;
    engine::GameObject* steering;
    engine::RectTransform* mark;
};

Interface buildInterface(engine::Engine& e, HelpManager& tutorial) {
    engine::GameObject& root = ui::canvas(e, "Canvas", 0);
    engine::GameObject& layout = ui::fill(e, "Layout", root);

    engine::GameObject& pad = ui::element(e, "Touchpad", layout, kPadPosition, kPadSize);
    ui::image(pad, Vec4(0.0f));
    pad.addComponent<Touchpad>().steering = gameOptions().steering;

    // The holder lies straight, so the layout scaler sees the rope's real extent on the screen.
    engine::GameObject& steering =
        ui::element(e, "CarSteering", layout, kRopePosition,
                    {kRopeSize.y * kRopeScale, kRopeSize.x * kRopeScale});
    engine::GameObject& rope = ui::element(e, "Rope", steering, {0, 0}, kRopeSize);
    rope.transform().localScale = Vec3(kRopeScale, kRopeScale, 1);
    rope.transform().setLocalEulerAngles({0, 0, kRopeTurn});
    // The bar itself lies straight again, so its round ends are drawn round.
    engine::GameObject& bar = ui::element(e, "RopeBar", rope, {0, 0}, {kRopeSize.y, kRopeSize.x});
    bar.transform().setLocalEulerAngles({0, 0, -kRopeTurn});
    ui::image(bar, ui::kShade, ui::pillSprite()).raycastTarget = false;
    engine::GameObject& mark = ui::element(e, "SteeringMark", rope, {0, 0}, kMarkSize);
    ui::image(mark, ui::kAccent, ui::iconSprite(ui::Icon::SteeringWheel)).raycastTarget = false;
    mark.addComponent<SteeringEffect>();

    engine::GameObject& help = ui::element(e, "UserHelpUI", layout, kHelpPosition, kHelpSize);
    buildTutorialHints(e, help, layout, tutorial);

    engine::GameObject& cue = ui::element(e, "StartCue", layout, {0, 260}, {900, 320});
    cue.addComponent<StartCue>().word =
        &ui::text(e, "StartCueWord", cue, {0, 0}, {900, 320}, "GO!", 230, ui::kGo).gameObject();

    ui::scaleToScreen(layout);
    return {&root, &help, &steering, &engine::RectTransform::require(mark)};
}

void buildFocusRing(engine::Engine& e) {
    engine::GameObject& canvas = ui::canvas(e, "FocusCanvas", FocusRing::kSortOrder);
    auto& ring = canvas.addComponent<FocusRing>();
    for (auto& edge : ring.edges) {
        engine::GameObject& bar = ui::element(e, "FocusEdge", canvas, {0, 0}, {0, 0});
        ui::image(bar, FocusRing::kColor).raycastTarget = false;
        bar.setActive(false);
        edge = &engine::RectTransform::require(bar);
    }
}

// The tuning sliders beside the real controls, shown with --debug.
void buildDebugWidgets(engine::Engine& e, PlayerController& player) {
    engine::GameObject& canvas = ui::canvas(e, "DebugCanvas", 10);
    engine::GameObject& layout = ui::fill(e, "DebugLayout", canvas);
    engine::GameObject& box =
        ui::element(e, "DebugPanel", layout, kDebugPanelPosition, kDebugPanelSize);
    ui::image(box, ui::kShade, ui::roundedRectSprite());
    auto row = [&](int i, const std::string& name, float min, float max, float value) {
        const float y = 150.0f - 100.0f * i;
        engine::Text& label = ui::text(e, name + "Text", box, {-150, y}, {220, 60}, name, 34,
                                       ui::kWhite, false, engine::TextAnchor::MiddleLeft);
        engine::Slider& s =
            ui::slider(e, name + "Slider", box, {110, y}, {280, 28}, min, max, value);
        return std::pair{&s, &label};
    };
    auto [pSlider, pText] = row(0, "P_S", PlayerController::kMinTunedSpeed,
                                PlayerController::kMaxTunedSpeed, player.playerXPosSpeed);
    player.playerSpeedSlider = pSlider;
    player.playerSpeedText = pText;
    pSlider->onValueChanged.addListener([&player](float) { player.SetPlayerSpeed(); });

    // Sliders of the pad's two divisors start above 0: they must never divide by nothing.
    auto& sliders = box.addComponent<TestSliders>();
    std::tie(sliders._sliderSpd, sliders.speedTxt) =
        row(1, "Speed", Touchpad::kMinTunedDivisor, Touchpad::kMaxTunedSpeed, 1.0f);
    std::tie(sliders._sliderTimeScale, sliders.timeScaleTxt) =
        row(2, "TimeScale", 0.1f, 1.5f, 0.8f);
    std::tie(sliders._sliderSlowDown, sliders.slowDownTxt) =
        row(3, "SlowDown", Touchpad::kMinTunedDivisor, Touchpad::kMaxTunedSlowDown, 10.0f);
    layout.addComponent<ZelcanvasScaler>();
}

// The camera follows the car in the same physics steps, after the car has moved: built after
// the player.
void buildCameraAndLook(engine::Engine& e, const CameraRig& camera) {
    auto& shake = camera.rig.addComponent<CameraShake>();
    shake.jitter = &camera.jitter;
    shake.targetYvalue = kLeanInHeight;
    shake.targetZvalue = kLeanInDepth;
    shake.perfectBlast = &buildPerfectBlast(e, camera.lens);
    buildFeverLook(e, camera.lens);
}

}  // namespace

GameplayTemplates gameplayTemplates() {
    return {playerRoster(),
            roadSegmentTemplate(kFirstSegmentLength),
            roadSegmentTemplate(kSecondSegmentLength),
            finishLineTemplate(),
            emojiHolderTemplate(),
            levelConfigs(),
            allOpponents(),
            kOpponentPoolSize,
            emojiPictures(),
            gameOptions().vehiclePictures ? vehiclePictures() : GameplayTemplates::Pictures{},
            bigTyresTemplate()};
}

void buildGameplayScene(engine::Engine& e, const GameplayTemplates& templates) {
    const CameraRig camera = buildWorld(e);
    engine::Light& sun = buildSun(e);

    engine::GameObject& managers = e.createObject("GameManager");
    managers.addComponent<GameManager>();
    managers.addComponent<PauseController>();
    auto& levels = managers.addComponent<LevelManager>();
    levels.listLevelConfig = templates.levels;
    levels.allOpp = templates.opponents;
    managers.addComponent<LoadRoadScene>();
    managers.addComponent<UpgradeLevel>();
    managers.addComponent<GameMode>();
    managers.addComponent<InputManager>();
    managers.addComponent<ScoreManager>();
    auto& hits = managers.addComponent<PlayerHitCounter>();
    auto& traffic = managers.addComponent<OpponentController>();
    traffic.opponents.resize(static_cast<std::size_t>(templates.opponentPoolSize));
    traffic.hit = hitMarkerTexture();
    traffic.dontHit = dontHitMarkerTexture();
    if (gameOptions().queueTraffic) {
        auto& queue = managers.addComponent<OpponentController1>();
        queue.opponents.resize(kQueuePoolSize);
        queue.hit = hitMarkerTexture();
        queue.dontHit = dontHitMarkerTexture();
    }
    auto& tutorial = managers.addComponent<HelpManager>();
    auto& powers = managers.addComponent<PlayerPowers>();
    powers.bigTyres_Prefab = templates.bigTyres;
    auto& emoji = managers.addComponent<EmojiManager>();
    emoji.emojiDisplayerDialogBox = templates.emojiHolder;
    emoji.onHitEmojiTexture = templates.emojiPictures;

    auto& roads = e.createObject("RoadsController").addComponent<RoadsController>();
    roads.firstRoadPrefab = templates.firstRoad;
    roads.secondRoadPrefab = templates.secondRoad;

    engine::GameObject& playerObject = e.createObject("PlayerController");
    auto& record = e.createObject("Player", &playerObject).addComponent<Vehicle>();
    auto& player = playerObject.addComponent<PlayerController>();
    player.plrVehiclePrefab = templates.playerRoster;
    player.player = &record;
    player.emojiManager = &emoji;
    player.directionLight = &sun;
    playerObject.addComponent<SelectPlayerCar>().opponentController = &traffic;

    engine::GameObject& finish = e.createObject("FinishLine");
    finish.addComponent<FinishLine>().finishPrefab = templates.finishLine;

    const Interface ui = buildInterface(e, tutorial);
    buildFocusRing(e);
    applyPlayerSettings();
    playerObject.addComponent<CarSteering>().carSteeringBrickTransform = ui.mark;
    if (gameOptions().debugWidgets) buildDebugWidgets(e, player);

    auto& flow = managers.addComponent<UiManager>();
    flow.playerController = &player;
    flow.finishLine = &finish;
    flow.userHelpUI = ui.userHelpUI;
    flow.carSteeringImg = ui.steering;
    flow._vehicleSprites = templates.vehiclePictures;
    buildRaceInterface(e, *ui.canvas, flow, hits);
    buildPowerControls(e, *flow.gameplayUI, flow, powers, camera.bulletShake);
    buildCameraAndLook(e, camera);
    // A copy of the rewarded-video handler: the one from the boot scene serves every run, so
    // this one removes itself.
    e.createObject("RewardAdsHandler").addComponent<RewardAdsHandler>();
}

}  // namespace content
