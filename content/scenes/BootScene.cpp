#include "content/scenes/BootScene.h"

#include "content/audio/GameSounds.h"
#include "content/scenes/UiKit.h"
#include "flow/SoundManager.h"
#include "flow/ZelcanvasScaler.h"
#include "race/LoadFirst.h"

namespace content {

namespace {
// Over everything else: it covers the gameplay scene while its road arrives.
constexpr int kLoadingSortOrder = 100;
constexpr engine::Vec4 kCurtain{0.07f, 0.09f, 0.17f, 1.0f};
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
    layout.addComponent<ZelcanvasScaler>();
    loading.setActive(false);
    boot.addComponent<LoadFirst>().loading = &loading;

    // The sound manager lives from here on, across every load of the gameplay scene.
    auto& sounds = e.createObject("SoundManager").addComponent<SoundManager>();
    sounds.commonButtonSound = sound("commonButtonSound");
    sounds.Fx_Hit = sound("Fx_Hit");
    sounds.Fx_Crash = sound("Fx_Crash");
    sounds.Fx_CrashThud = sound("Fx_CrashThud");
    sounds.Fx_Stamp = sound("Fx_Stamp");
    sounds.Fx_Perfect = sound("Fx_Perfect");
    sounds.Fx_LargePop = sound("Fx_LargePop");
    sounds.Fx_SmallPop = sound("Fx_SmallPop");
}

}  // namespace content
