/*
 * Resolves the object's RectTransform at creation and keeps a handle, looked up again whenever
 * that handle is empty.
 */
#include "engine/ui/UiElement.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& UiElement::rectTransform() {
    if (!rect_) rect_ = &RectTransform::require(gameObject());
    return *rect_;
}

void UiElement::onCreate() {
    rectTransform();
}

}  // namespace engine
