/*
 * Looks for a RectTransform before Image::onCreate(), because afterwards one made during creation
 * would look like the object's own.
 */
#include "engine/ui/Panel.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Panel::onCreate() {
    const bool hadRect = gameObject().getComponent<RectTransform>() != nullptr;
    Image::onCreate();
    if (!hadRect) rectTransform().stretchToParent();
}

}  // namespace engine
