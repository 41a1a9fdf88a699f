/*
 * Passes a click on to onClick only if canAct() holds at that moment.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
    if (canAct()) onClick.invoke();
}

}  // namespace engine
