#pragma once
// A control of the interface as a finger finds it: by its name, shown, with its centre on the
// screen. The script's taps and the autopilot press there.
#include <optional>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

struct ControlOnScreen {
    engine::GameObject* object;
    engine::Vec2 centre;
    // A press at the centre would reach the control: nothing drawn over it (a curtain, a panel)
    // takes the press first.
    bool takesPress;
};

// The active control of that name whose centre is on the screen, or none.
std::optional<ControlOnScreen> controlOnScreen(engine::Engine& e, std::string_view name);
// `control` (none: none) when it is active, not destroyed, and its centre is on the screen.
std::optional<ControlOnScreen> controlOnScreen(engine::Engine& e, engine::GameObject* control);

}  // namespace app
