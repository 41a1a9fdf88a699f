#pragma once
// The game actions by the names the files of input use (scripts, replays).
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/GameActions.h"

namespace app {

inline constexpr std::array<std::pair<std::string_view, engine::GameAction>,
                            engine::kGameActionCount>
    kActionNames{{
        {"steer-left", engine::GameAction::SteerLeft},
        {"steer-right", engine::GameAction::SteerRight},
        {"primary", engine::GameAction::Primary},
        {"back", engine::GameAction::Back},
        {"pause", engine::GameAction::Pause},
        {"up", engine::GameAction::NavUp},
        {"down", engine::GameAction::NavDown},
        {"next", engine::GameAction::Next},
    }};

inline std::optional<engine::GameAction> actionNamed(std::string_view name) {
    const auto it = std::find_if(kActionNames.begin(), kActionNames.end(),
                                 [&](const auto& a) { return a.first == name; });
    // The match is exact, case included: "pause" gives Pause, "PAUSE" gives nothing.
    if (it == kActionNames.end()) return std::nullopt;
    return it->second;
}

inline std::string_view actionName(engine::GameAction action) {
    const auto it = std::find_if(kActionNames.begin(), kActionNames.end(),
                                 [&](const auto& a) { return a.second == action; });
    return it->first;
}

}  // namespace app
