#include "content/scenes/BootScene.h"

#include "content/scenes/UiKit.h"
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
    engine::GameObject& curtain = ui::fill(e, "Curtain", loading);
    ui::image(curtain, kCurtain);
    ui::text(e, "Title", curtain, {0, 80}, {1000, 220}, "SKIDRA", 180, ui::kAccent);
    ui::text(e, "Loading", curtain, {0, -90}, {1000, 90}, "loading...", 54);
    loading.setActive(false);
    boot.addComponent<LoadFirst>().loading = &loading;
}

}  // namespace content
