#include "app/ControlOnScreen.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

// The press goes to the topmost graphic there; it reaches the control when that graphic is the
// control's own or one of its children's.
bool pressReaches(engine::UiSystem& ui, const engine::GameObject& control, engine::Vec2 at) {
    const engine::Graphic* top = ui.raycast(at);
    for (const engine::Transform* t = top ? &top->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &control) return true;
    return false;
}

}  // namespace

std::optional<ControlOnScreen> controlOnScreen(engine::Engine& e, std::string_view name) {
    return controlOnScreen(e, e.find(name));
}

std::optional<ControlOnScreen> controlOnScreen(engine::Engine& e, engine::GameObject* control) {
    if (control && (control->isDestroyed() || !control->activeInHierarchy())) control = nullptr;
    const engine::RectTransform* rect =
        control ? control->getComponent<engine::RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    auto& ui = e.system<engine::UiSystem>();
    const engine::Vec2 centre = rect->screenRect().center();
    if (!ui.screenRect().contains(centre)) return std::nullopt;
    return ControlOnScreen{control, centre, pressReaches(ui, *control, centre)};
}

}  // namespace app
