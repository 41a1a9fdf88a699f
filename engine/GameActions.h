#pragma once
// The game's input actions. The backend maps keys and game-controller buttons onto them
// through one table; game components read them, so every input device steers the same way.
#include <array>
#include <cstddef>

#include "engine/EngineSystem.h"

namespace engine {

class Engine;

// NavUp, NavDown and Next move the interface's focus; left and right move it too where nothing
// steers with them.
enum class GameAction { SteerLeft, SteerRight, Primary, Back, Pause, NavUp, NavDown, Next };
inline constexpr std::size_t kGameActionCount = 8;

class GameActions : public EngineSystem {
public:
    explicit GameActions(Engine&) {}

    // Called by the backend (or a script) as keys and buttons go down and up.
    void set(GameAction a, bool down);
    bool held(GameAction a) const { return held_[index(a)]; }
    // Went down since the end of the previous frame.
    bool pressed(GameAction a) const { return pressed_[index(a)]; }

    // The window lost the focus or the page was hidden: the game opens its pause menu (and,
    // unlike the pause action, never closes it).
    void askPause() { pauseAsked_ = true; }
    bool pauseAsked() const { return pauseAsked_; }

    void endOfFrame() override {
        pressed_.fill(false);
        pauseAsked_ = false;
    }

private:
    static std::size_t index(GameAction a) { return static_cast<std::size_t>(a); }
    std::array<bool, kGameActionCount> held_{};
    std::array<bool, kGameActionCount> pressed_{};
    bool pauseAsked_ = false;
};

}  // namespace engine
