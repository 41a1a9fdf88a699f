#include "backend/InputMapper.h"

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <SDL_touch.h>

#include <algorithm>

namespace backend {

using engine::GameAction;
using Kind = InputCommand::Kind;

namespace {

// Keys by their place on the keyboard, so WASD stays WASD on any layout.
struct KeyAction {
    SDL_Scancode key;
    GameAction action;
};
constexpr KeyAction kKeyActions[] = {
    {SDL_SCANCODE_LEFT, GameAction::SteerLeft},   {SDL_SCANCODE_A, GameAction::SteerLeft},
    {SDL_SCANCODE_RIGHT, GameAction::SteerRight}, {SDL_SCANCODE_D, GameAction::SteerRight},
    {SDL_SCANCODE_SPACE, GameAction::Primary},    {SDL_SCANCODE_RETURN, GameAction::Primary},
    {SDL_SCANCODE_UP, GameAction::NavUp},         {SDL_SCANCODE_W, GameAction::NavUp},
    {SDL_SCANCODE_DOWN, GameAction::NavDown},     {SDL_SCANCODE_S, GameAction::NavDown},
    {SDL_SCANCODE_TAB, GameAction::Next},         {SDL_SCANCODE_BACKSPACE, GameAction::Back},
    {SDL_SCANCODE_AC_BACK, GameAction::Back},     {SDL_SCANCODE_P, GameAction::Pause},
};

struct KeyCommand {
    SDL_Scancode key;
    Kind kind;
};
constexpr KeyCommand kKeyCommands[] = {
    {SDL_SCANCODE_ESCAPE, Kind::TogglePause},
    {SDL_SCANCODE_F11, Kind::ToggleFullscreen},
    {SDL_SCANCODE_F12, Kind::Screenshot},
};

struct ButtonAction {
    SDL_GameControllerButton button;
    GameAction action;
};
constexpr ButtonAction kButtonActions[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GameAction::SteerLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GameAction::SteerRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GameAction::NavUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GameAction::NavDown},
    {SDL_CONTROLLER_BUTTON_A, GameAction::Primary},
    {SDL_CONTROLLER_BUTTON_B, GameAction::Back},
    {SDL_CONTROLLER_BUTTON_BACK, GameAction::Pause},
};
constexpr SDL_GameControllerButton kPadPauseButton = SDL_CONTROLLER_BUTTON_START;

// The axis runs from -32768 to 32767, so full left lands a hair below -1; stick() only compares it
// with thresholds.
constexpr float kAxisScale = 1.0f / 32767.0f;

InputCommand command(Kind kind) {
    InputCommand c;
    c.kind = kind;
    return c;
}

}  // namespace

void InputMapper::setScreen(const glm::ivec2& drawable, const engine::Vec2& pixelScale) {
    // Keeps each side at one pixel or more, even when the drawable is reported as empty.
    drawable_ = glm::max(drawable, glm::ivec2(1));
    scale_ = pixelScale;
}

// Window coordinates grow downwards, screen points upwards. With scale 2 and a drawable 1200 high,
// y 100 becomes 1200 - 200 = 1000.
engine::Vec2 InputMapper::fromWindow(int x, int y) const {
    return {static_cast<float>(x) * scale_.x,
            static_cast<float>(drawable_.y) - static_cast<float>(y) * scale_.y};
}

// SDL gives touches as fractions of the window with y down: 0.25 of a height of 1200 becomes 900.
engine::Vec2 InputMapper::fromTouch(float x, float y) const {
    return {x * static_cast<float>(drawable_.x), (1.0f - y) * static_cast<float>(drawable_.y)};
}

// Finds the finger's slot by device and finger id together. Only a finger going down may claim a
// free slot, so the moves and the release of an ignored finger find none and are dropped as well.
int InputMapper::fingerSlot(const SDL_TouchFingerEvent& e, bool claim) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].used && fingers_[i].touch == e.touchId && fingers_[i].id == e.fingerId)
            return static_cast<int>(i);
    if (!claim) return -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (!fingers_[i].used) {
            fingers_[i] = {true, e.touchId, e.fingerId};
            return static_cast<int>(i);
        }
    return -1;  // more fingers than pointers: this one is ignored
}

void InputMapper::source(GameAction a, bool down, Commands& out) {
    // An action is held while any of its keys, buttons or the stick holds it.
    int& holders = holders_[static_cast<std::size_t>(a)];
    // Only the change between none and some is reported. With A and the left arrow: first press,
    // down; second press, nothing; first release, nothing; last release, up.
    const bool was = holders > 0;
    // A release whose press was never counted stops at zero; a negative count would swallow the
    // next press.
    holders = std::max(0, holders + (down ? 1 : -1));
    if ((holders > 0) != was) out.add(InputCommand::gameAction(a, down));
}

// Pressing takes a larger lean than letting go. Between the two thresholds the old side stays, so
// a stick trembling near one of them does not flicker.
void InputMapper::stick(float lean, Commands& out) {
    int side = stickSide_;
    if (lean <= -kStickPress)
        side = -1;
    else if (lean >= kStickPress)
        side = 1;
    else if (lean > -kStickRelease && lean < kStickRelease)
        side = 0;
    if (side == stickSide_) return;
    // The old side is let go before the new one is pressed, so a flick from left straight to right
    // never holds both through the stick.
    if (stickSide_ != 0)
        source(stickSide_ < 0 ? GameAction::SteerLeft : GameAction::SteerRight, false, out);
    if (side != 0) source(side < 0 ? GameAction::SteerLeft : GameAction::SteerRight, true, out);
    stickSide_ = side;
}

InputMapper::Commands InputMapper::map(const SDL_Event& e) {
    Commands out;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also makes mouse events out of touches; the finger cases handle those, and
            // taking both would count a touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Drops a second press and a release without a press, so pointer downs and ups of the
            // mouse alternate.
            if (down == mouseDown_) break;
            mouseDown_ = down;
            out.add(InputCommand::pointer(down ? Kind::PointerDown : Kind::PointerUp,
                                          kMousePointerId, fromWindow(e.button.x, e.button.y)));
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            out.add(InputCommand::pointer(Kind::PointerMove, kMousePointerId,
                                          fromWindow(e.motion.x, e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse case: touches that SDL makes out of the mouse.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const int slot = fingerSlot(e.tfinger, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            const Kind kind = e.type == SDL_FINGERDOWN ? Kind::PointerDown
                              : e.type == SDL_FINGERUP ? Kind::PointerUp
                                                       : Kind::PointerMove;
            // Fingers take the ids just after the mouse's, slot 0 being kMousePointerId + 1, so
            // the two never share one.
            out.add(InputCommand::pointer(kind, kMousePointerId + 1 + slot,
                                          fromTouch(e.tfinger.x, e.tfinger.y)));
            // Freed once the release is reported; the next finger down may then get the same id.
            if (kind == Kind::PointerUp) fingers_[static_cast<std::size_t>(slot)].used = false;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // Repeats of a held key would raise the holder count with no release to match, and the
            // action would stick.
            if (e.key.repeat) break;
            for (const KeyAction& k : kKeyActions)
                if (k.key == e.key.keysym.scancode) source(k.action, down, out);
            // Commands fire once on the press; their release means nothing.
            if (down)
                for (const KeyCommand& k : kKeyCommands)
                    if (k.key == e.key.keysym.scancode) out.add(command(k.kind));
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            for (const ButtonAction& b : kButtonActions)
                if (b.button == e.cbutton.button) source(b.action, down, out);
            if (down && e.cbutton.button == kPadPauseButton) out.add(command(Kind::TogglePause));
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            // Only the left stick's sideways axis steers.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                stick(static_cast<float>(e.caxis.value) * kAxisScale, out);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                out.add(command(Kind::Pause));
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            out.add(command(Kind::Background));
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            out.add(command(Kind::Quit));
            break;
        default:
            break;
    }
    return out;
}

}  // namespace backend
