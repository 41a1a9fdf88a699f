#pragma once
// One thing the player (or a script, an in-process player, a replay) asks of the game: a
// pointer event, a game action going down or up, or a command of the loop. Every source of
// input hands these to GameLoop::submit, the one entry point. Positions are screen points:
// drawable pixels, origin lower-left, y up.
#include <cstdint>

#include "engine/GameActions.h"
#include "engine/Math.h"

namespace backend {

struct InputCommand {
    enum class Kind {
        None,
        PointerDown,
        PointerMove,
        PointerUp,
        ActionDown,
        ActionUp,
        Pause,        // focus loss, minimizing: holds the loop (never resumes), asks for the menu
        TogglePause,  // Escape, a pad's start button: the game's pause menu; resumes a held loop
        Background,   // the app leaves the screen (the page hidden): as Pause, and save
        ToggleFullscreen,
        Screenshot,
        Quit,
    };
    Kind kind = Kind::None;
    int pointerId = 0;
    engine::Vec2 position{0.0f};
    engine::GameAction action = engine::GameAction::Primary;
    std::uint64_t frame = 0;  // the game frame it enters, stamped by GameLoop::submit

    static InputCommand pointer(Kind kind, int pointerId, const engine::Vec2& position);
    static InputCommand gameAction(engine::GameAction a, bool down);
};

}  // namespace backend
