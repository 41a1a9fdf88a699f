#include "content/scenes/BootScene.h"

#include "content/audio/GameSounds.h"
#include "content/scenes/GameOptions.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiTextures.h"
#include "content/scenes/VideoPanel.h"
#include "effects/RotateCircle.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "flow/CheckInternet.h"
#include "flow/SoundManager.h"
#include "flow/ZelcanvasScaler.h"
#include "platform/KivoBridge.h"
#include "platform/RewardAdsHandler.h"
#include "race/LoadFirst.h"

namespace content {

namespace {
// Over everything else: it covers the gameplay scene while its road arrives.
constexpr int kLoadingSortOrder = 100;
constexpr engine::Vec4 kCurtain{0.07f, 0.09f, 0.17f, 1.0f};
const engine::Vec2 kIndicatorPosition{0, -230};
const engine::Vec2 kIndicatorSize{120, 120};

// The sound manager with every clip slot an operation plays; it survives loads like the boot
// component, so the music runs on from the first screen.
void buildSoundManager(engine::Engine& e) {
    engine::GameObject& object = e.createObject("SoundManager");
    auto extraSource = [&object] {
        auto& source = object.addComponent<engine::AudioSource>();
        source.playOnAwake = false;
        return &source;
    };
    auto& sounds = object.addComponent<SoundManager>();
    sounds.coneAudioSource = extraSource();
    sounds.coneAudioSource2 = extraSource();
    // Heard: every sound is made ahead on workers, the music read from the cache folder once it
    // has been made there; not heard: none is ever made.
    sounds.Bg1Pending =
        musicLoopLater(e.system<engine::Audio>().deviceAttached(), gameOptions().cacheFolder);
    sounds.BgDriveSound = sound("BgDriveSound");
    sounds.commonButtonSound = sound("commonButtonSound");
    sounds.Fx_Hit = sound("Fx_Hit");
    sounds.Fx_CrashThud = sound("Fx_CrashThud");
    sounds.Fx_Stamp = sound("Fx_Stamp");
    sounds.Fx_Perfect = sound("Fx_Perfect");
    sounds.Fx_Crash = sound("Fx_Crash");
    sounds.Fx_SmallPop = sound("Fx_SmallPop");
    sounds.Fx_LargePop = sound("Fx_LargePop");
    sounds.Fx_Purchase = sound("Fx_Purchase");
    sounds.Fx_Fail = sound("Fx_Fail");
    sounds.press = sound("press");
    sounds.release = sound("release");
}

// The rewarded video's handler with the panel that shows the video; both survive loads, so the
// handler is there before the player can ask for a video.
void buildRewardedVideo(engine::Engine& e) {
    engine::GameObject& object = e.createObject("RewardAdsHandler");
    object.addComponent<RewardAdsHandler>().setIdentifiers(gameOptions().adAppId,
                                                           gameOptions().rewardVideoAdUnitId);
    buildVideoPanel(e, object);
}
}  // namespace

void buildBootScene(engine::Engine& e) {
    engine::GameObject& boot = e.createObject("LoadFirst");
    engine::GameObject& loading = ui::canvas(e, "Loading", kLoadingSortOrder);
    loading.transform().setParent(&boot.transform(), false);
    ui::image(ui::fill(e, "Curtain", loading), kCurtain);
    // The words are laid out for the reference screen and scaled to the real one.
    engine::GameObject& layout = ui::fill(e, "Layout", loading);
    ui::text(e, "Title", layout, {0, 80}, {1000, 220}, "SKIDRA", 180, ui::kAccent);
    ui::text(e, "Loading", layout, {0, -90}, {1000, 90}, "loading...", 54);
    // A gear that keeps turning, so a long load never looks like a hang.
    engine::GameObject& indicator =
        ui::element(e, "LoadingIndicator", layout, kIndicatorPosition, kIndicatorSize);
    // Its own picture: the curtain is the first thing drawn, before the interface atlas is needed.
    ui::image(indicator, ui::kAccent, ui::iconTexture(ui::Icon::Gear)).raycastTarget = false;
    indicator.addComponent<RotateCircle>();
    layout.addComponent<ZelcanvasScaler>();
    // Up from the start: the first picture is the curtain, and it covers the gameplay scene's
    // first frame, drawn before its screens have set themselves up.
    boot.addComponent<LoadFirst>().loading = &loading;
    buildSoundManager(e);
    if (!gameOptions().probeUrl.empty()) {
        auto& probe = e.createObject("CheckInternet").addComponent<CheckInternet>();
        probe.probeUrl = gameOptions().probeUrl;
        probe.probeMarker = gameOptions().probeMarker;
    }
    e.createObject("KivoBridge").addComponent<KivoBridge>();
    buildRewardedVideo(e);
}

}  // namespace content
