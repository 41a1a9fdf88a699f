#include "engine/ui/Toggle.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(isOn_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (canAct()) setIsOn(!isOn_);
}

void Toggle::onEnable() {
    showGraphic();
}

void Toggle::showGraphic() {
    Graphic* g = graphic.get();
    // A check mark on the toggle's own object would hide the toggle with it.
    if (g && &g->gameObject() != &gameObject()) g->gameObject().setActive(isOn_);
}

}  // namespace engine
