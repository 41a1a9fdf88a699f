/*
 * Boots into the gameplay scene and runs the loading indicator for whoever calls showLoading.
 * Showing is immediate, while hiding fades the collected graphics and then deactivates the object.
 */
#include "race/LoadFirst.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

void LoadFirst::onCreate() {
    // A later copy leaves here, before it can replace the instance already published.
    if (!keepAcrossLoadsUnless(instance.get())) return;
    instance = this;
}

void LoadFirst::onStart() {
    engine().scenes().load(kGameplayScene);
}

void LoadFirst::showLoading(bool on) {
    LoadFirst* boot = instance.get();
    engine::GameObject* indicator = boot ? boot->loading.get() : nullptr;
    if (!indicator) return;
    if (on)
        boot->show(*indicator);
    else
        boot->fadeOut(*indicator);
}

void LoadFirst::show(engine::GameObject& indicator) {
    // A running fade must stop first, or its next steps would dim the indicator again and its
    // completion would hide it.
    engine().system<engine::Tweens>().kill(indicator);
    setOpacity(1.0f);
    indicator.setActive(true);
}

void LoadFirst::fadeOut(engine::GameObject& indicator) {
    auto& tweens = engine().system<engine::Tweens>();
    // A repeated call during a fade is ignored rather than restarting it from full opacity.
    if (!indicator.activeSelf() || tweens.isTweening(indicator)) return;
    graphics_.clear();
    indicator.getComponentsInChildren(graphics_, true);
    // Held as a Ref so the completion can check that the object still exists.
    const engine::Ref<engine::GameObject> faded = &indicator;
    tweens.value(indicator, 1.0f, 0.0f, kFadeSeconds, [this](float v) { setOpacity(v); })
        .ease(engine::Ease::InOutSine)
        .realTime()
        .onComplete([this, faded] {
            if (engine::GameObject* o = faded.get()) o->setActive(false);
            setOpacity(1.0f);  // ready to drop again at the next load
        });
}

void LoadFirst::setOpacity(float opacity) {
    for (engine::Graphic* g : graphics_) g->tint.a = opacity;
}
