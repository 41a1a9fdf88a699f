/*
 * Keeps UiSystem's canvases in step with enabling; nested canvases register too, so being listed
 * there does not make a canvas a root.
 */
#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Canvas::isRoot() const {
    const Transform* p = transform().parent();
    return !p || !p->gameObject().getComponentInParent<Canvas>();
}

void Canvas::onEnable() {
    gameObject().engine().system<UiSystem>().addCanvas(*this);
}

void Canvas::onDisable() {
    gameObject().engine().system<UiSystem>().removeCanvas(*this);
}

}  // namespace engine
