/*
 * Keeps the interactable and pressed state and writes the matching tint to targetGraphic after a
 * change. Colours assigned directly show only at the next applyTint().
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    // Otherwise a widget switched back on during the same press would look pressed again.
    if (!on) pressed_ = false;
    applyTint();
}

bool Selectable::canAct() const {
    return interactable_ && isActiveAndEnabled();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pressed_ = interactable_;
    applyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    applyTint();
}

void Selectable::onCreate() {
    UiElement::onCreate();
    // A graphic assigned before creation is kept.
    if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
    applyTint();
}

void Selectable::onDisable() {
    pressed_ = false;
    applyTint();
}

void Selectable::applyTint() {
    if (Graphic* g = targetGraphic.get())
        g->tint = !interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor;
}

}  // namespace engine
