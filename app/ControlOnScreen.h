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
};

// The active control of that name whose centre is on the screen, or none.
std::optional<ControlOnScreen> controlOnScreen(engine::Engine& e, std::string_view name);

}  // namespace app
