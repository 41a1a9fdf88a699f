/*
 * Looks a control up by name and gives its object with the centre of its screen rectangle, or
 * nothing when one of the steps fails.
 */
#include "app/ControlOnScreen.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace app {

std::optional<ControlOnScreen> controlOnScreen(engine::Engine& e, std::string_view name) {
    engine::GameObject* control = e.find(name);
    const engine::RectTransform* rect =
        control ? control->getComponent<engine::RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    const engine::Vec2 centre = rect->screenRect().center();
    // A control partly off the screen still counts while its centre is inside.
    if (!e.system<engine::UiSystem>().screenRect().contains(centre)) return std::nullopt;
    return ControlOnScreen{control, centre};
}

}  // namespace app
