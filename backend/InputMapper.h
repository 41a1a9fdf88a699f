#pragma once
// Turns SDL's input events into what the game understands, through one table: pointer events
// for the interface (mouse and fingers), game actions (keys and game pads), and the commands of
// the window loop (pause, fullscreen, screenshot, quit).
//
// Pad plugging is the window's own business (Frontend::nextEvent), not a command.
//
// SDL copies touches into mouse events (and mouse clicks into touches); those copies are
// dropped, so one press never arrives twice. The mouse is pointer kMousePointerId, each finger
// gets the lowest free id above it for as long as it touches, so a second finger never
// disturbs the first. Positions are screen points: drawable pixels, origin lower-left, y up.
#include <array>
#include <cstdint>

#include "backend/InputCommand.h"

union SDL_Event;
struct SDL_TouchFingerEvent;

namespace backend {

class InputMapper {
public:
    static constexpr int kMousePointerId = 0;
    static constexpr std::size_t kMaxFingers = 9;
    // How far a stick leans before it steers, and how far back it must come to let go.
    static constexpr float kStickPress = 0.5f;
    static constexpr float kStickRelease = 0.3f;

    // One event makes at most two commands (a stick swinging from left to right).
    struct Commands {
        std::array<InputCommand, 2> items{};
        int count = 0;
        void add(const InputCommand& c) { items[static_cast<std::size_t>(count++)] = c; }
    };

    // The drawable's size in pixels and drawable pixels per window unit.
    void setScreen(const glm::ivec2& drawable, const engine::Vec2& pixelScale);
    Commands map(const SDL_Event& event);

private:
    engine::Vec2 fromWindow(int x, int y) const;
    engine::Vec2 fromTouch(float x, float y) const;
    int fingerSlot(const SDL_TouchFingerEvent& e, bool claim);
    void source(engine::GameAction a, bool down, Commands& out);
    void stick(float lean, Commands& out);

    glm::ivec2 drawable_{1, 1};
    engine::Vec2 scale_{1.0f};
    bool mouseDown_ = false;
    struct Finger {
        bool used = false;
        std::int64_t touch = 0;  // SDL's touch and finger ids
        std::int64_t id = 0;
    };
    std::array<Finger, kMaxFingers> fingers_{};
    int stickSide_ = 0;                                    // -1 left, 0 none, +1 right
    std::array<int, engine::kGameActionCount> holders_{};  // keys, buttons and stick holding each
};

}  // namespace backend
