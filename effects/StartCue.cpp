/*
 * Hides the word at start and listens for the start event; each event makes pop() reset the word,
 * scale it up, hold it and fade it out.
 */
#include "effects/StartCue.h"

#include <vector>

#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "flow/UiManager.h"

void StartCue::onStart() {
    if (engine::GameObject* w = word.get()) w->setActive(false);
    startListener_ = UiManager::OnStartClicked.add([this] { pop(); });
}

// The listener holds this, so it must go with the component; an id below 0 means onStart never
// added one.
void StartCue::onDestroy() {
    if (startListener_ >= 0) UiManager::OnStartClicked.remove(startListener_);
}

void StartCue::pop() {
    engine::GameObject* w = word.get();
    if (!w) return;
    auto& tweens = engine().system<engine::Tweens>();
    tweens.kill(*w);  // a start after a return to the start screen pops afresh
    std::vector<engine::Graphic*> graphics;
    w->getComponentsInChildren(graphics, true);
    // A finished fade leaves these at alpha 0; without the reset a second start would pop an
    // invisible word.
    for (engine::Graphic* g : graphics) g->tint.a = 1.0f;
    w->transform().localScale = engine::Vec3(kPopFrom, kPopFrom, 1.0f);
    w->setActive(true);
    tweens.scaleTo(*w, engine::Vec3(1.0f), kPopSeconds).ease(engine::Ease::OutBack);
    const engine::Ref<engine::GameObject> shown = w;
    tweens
        .value(*w, 1.0f, 0.0f, kFadeSeconds,
               [graphics](float a) {
                   for (engine::Graphic* g : graphics) g->tint.a = a;
               })
        .ease(engine::Ease::InOutSine)
        .delay(kPopSeconds + kHoldSeconds)
        .onComplete([shown] {
            if (engine::GameObject* o = shown.get()) o->setActive(false);
        });
}
