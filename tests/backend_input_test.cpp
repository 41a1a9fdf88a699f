// SDL's input events through the one mapping table: pointer events for the interface, game
// actions, the loop's commands; SDL's synthetic copies of touches and clicks dropped.
#include <SDL_events.h>
#include <SDL_touch.h>
#include <gtest/gtest.h>

#include <vector>

#include "backend/InputMapper.h"

namespace {

using backend::InputCommand;
using engine::GameAction;
using Kind = InputCommand::Kind;

// A portrait drawable in pixels. With the scale below, the window measures 540 by 960 units. Width
// and height differ, so a position scaled by the wrong side would give a different number.
constexpr glm::ivec2 kDrawable{1080, 1920};
// Mouse events come in window units and are multiplied by this before y is flipped: a press at
// (100, 200) becomes x = 200 and y = 1920 - 400 = 1520. Finger events carry fractions, so they
// need only the drawable's size.
constexpr engine::Vec2 kPixelScale{2.0f, 2.0f};  // a high-density screen: window units are 2 pixels
// An ordinary touch device. It has to differ from SDL_MOUSE_TOUCHID, which marks touches SDL makes
// from mouse clicks and which the mapper drops.
constexpr SDL_TouchID kScreen = 5;

// The empty braces zero the rest of the event. A default which of 0 stands for a real mouse;
// passing SDL_TOUCH_MOUSEID turns the same event into SDL's copy of a touch, which must yield no
// command.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// The motion's own button state stays zero, even in the drag step. The mapper can therefore tell a
// drag from a hover only by the left press it saw earlier.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL's finger id is not the pointer id that comes out. Fingers 11 and 12 become kMousePointerId +
// 1 and + 2; once 11 lifts, finger 13 gets + 1 while 12 keeps + 2. Positions run from 0 to 1:
// (0.25, 0.75) gives x = 0.25 * 1080 = 270 and y = (1 - 0.75) * 1920 = 480.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = kScreen) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the scancode is filled in, so the mapping has to go by the key's place on the keyboard and
// not by the character it types. SDL sets repeat on the extra key-down events of a held key, and
// those must not press the action again.
SDL_Event key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The device id stays 0, so all pad events here belong to one controller, the same one the stick
// events below name.
SDL_Event button(Uint32 type, SDL_GameControllerButton b) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

// The axis runs from -32768 to 32767. The steps pin down two thresholds: 12000 from rest presses
// nothing, but after 20000 the same 12000 still holds, and 3000 lets go. A stick trembling around
// one value thus cannot press and release in turn.
SDL_Event stick(Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = value;
    return e;
}

// SDL sends all window changes under one event type; the kind of change is in this one-byte field,
// hence the cast.
SDL_Event window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Position is in drawable pixels with y counted from the bottom, so a finger at the bottom left
// corner, (0, 1), is expected at (0, 0).
InputCommand pointer(Kind k, int id, float x, float y) {
    InputCommand c;
    c.kind = k;
    c.pointerId = id;
    c.position = {x, y};
    return c;
}

// An action goes down with the first key, button or stick side that holds it and up with the last.
// With D and the right arrow both down, letting go of D gives nothing; the arrow's release gives
// the ActionUp.
InputCommand action(Kind k, GameAction a) {
    InputCommand c;
    c.kind = k;
    c.action = a;
    return c;
}

// Pointer and action fields keep their defaults, and the comparison skips them for these kinds.
// Loop commands come on the press alone: escape up yields nothing.
InputCommand loop(Kind k) {
    InputCommand c;
    c.kind = k;
    return c;
}

// One event and exactly the commands it must produce, in order. An empty list is a claim too: the
// event has to be swallowed.
struct Step {
    const char* what;
    SDL_Event event;
    std::vector<InputCommand> expected;
};

TEST(InputMapping, EventsBecomePointerEventsActionsAndLoopCommands) {
    const int mouse = backend::InputMapper::kMousePointerId;
    // In order: the mapper keeps which buttons, fingers and stick sides are down.
    const Step steps[] = {
        // Window units to drawable pixels, y from the bottom.
        {"left press",
         mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200),
         {pointer(Kind::PointerDown, mouse, 200, 1520)}},
        {"drag", mouseMotion(110, 190), {pointer(Kind::PointerMove, mouse, 220, 1540)}},
        {"right press", mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), {}},
        {"left release",
         mouseButton(SDL_MOUSEBUTTONUP, 120, 180),
         {pointer(Kind::PointerUp, mouse, 240, 1560)}},
        {"hover", mouseMotion(50, 50), {}},
        {"click copied from a touch",
         mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
         {}},
        {"motion copied from a touch", mouseMotion(2, 2, SDL_TOUCH_MOUSEID), {}},
        {"touch copied from a click", finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), {}},
        // Touch positions are fractions of the screen, from the top left.
        {"first finger",
         finger(SDL_FINGERDOWN, 11, 0.25f, 0.75f),
         {pointer(Kind::PointerDown, mouse + 1, 270, 480)}},
        {"second finger",
         finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f),
         {pointer(Kind::PointerDown, mouse + 2, 540, 960)}},
        {"first moves",
         finger(SDL_FINGERMOTION, 11, 0.5f, 0.75f),
         {pointer(Kind::PointerMove, mouse + 1, 540, 480)}},
        {"first lifts",
         finger(SDL_FINGERUP, 11, 0.5f, 0.75f),
         {pointer(Kind::PointerUp, mouse + 1, 540, 480)}},
        {"second still second",
         finger(SDL_FINGERMOTION, 12, 0.0f, 1.0f),
         {pointer(Kind::PointerMove, mouse + 2, 0, 0)}},
        {"a new finger takes the free id",
         finger(SDL_FINGERDOWN, 13, 1.0f, 0.0f),
         {pointer(Kind::PointerDown, mouse + 1, 1080, 1920)}},
        {"a lift of an unknown finger", finger(SDL_FINGERUP, 99, 0.0f, 0.0f), {}},
        // Keys; an action is held while any of its keys or buttons is.
        {"left arrow",
         key(SDL_KEYDOWN, SDL_SCANCODE_LEFT),
         {action(Kind::ActionDown, GameAction::SteerLeft)}},
        {"held key repeating", key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, true), {}},
        {"left arrow up",
         key(SDL_KEYUP, SDL_SCANCODE_LEFT),
         {action(Kind::ActionUp, GameAction::SteerLeft)}},
        {"D", key(SDL_KEYDOWN, SDL_SCANCODE_D), {action(Kind::ActionDown, GameAction::SteerRight)}},
        {"right arrow too", key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT), {}},
        {"D up, the arrow still holds", key(SDL_KEYUP, SDL_SCANCODE_D), {}},
        {"right arrow up",
         key(SDL_KEYUP, SDL_SCANCODE_RIGHT),
         {action(Kind::ActionUp, GameAction::SteerRight)}},
        {"a release never pressed", key(SDL_KEYUP, SDL_SCANCODE_RIGHT), {}},
        {"space",
         key(SDL_KEYDOWN, SDL_SCANCODE_SPACE),
         {action(Kind::ActionDown, GameAction::Primary)}},
        {"space up",
         key(SDL_KEYUP, SDL_SCANCODE_SPACE),
         {action(Kind::ActionUp, GameAction::Primary)}},
        {"backspace",
         key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE),
         {action(Kind::ActionDown, GameAction::Back)}},
        {"backspace up",
         key(SDL_KEYUP, SDL_SCANCODE_BACKSPACE),
         {action(Kind::ActionUp, GameAction::Back)}},
        {"phone back key",
         key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK),
         {action(Kind::ActionDown, GameAction::Back)}},
        {"phone back key up",
         key(SDL_KEYUP, SDL_SCANCODE_AC_BACK),
         {action(Kind::ActionUp, GameAction::Back)}},
        {"P", key(SDL_KEYDOWN, SDL_SCANCODE_P), {action(Kind::ActionDown, GameAction::Pause)}},
        {"P up", key(SDL_KEYUP, SDL_SCANCODE_P), {action(Kind::ActionUp, GameAction::Pause)}},
        {"escape", key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), {loop(Kind::TogglePause)}},
        {"escape up", key(SDL_KEYUP, SDL_SCANCODE_ESCAPE), {}},
        {"F11", key(SDL_KEYDOWN, SDL_SCANCODE_F11), {loop(Kind::ToggleFullscreen)}},
        {"F12", key(SDL_KEYDOWN, SDL_SCANCODE_F12), {loop(Kind::Screenshot)}},
        {"unmapped key", key(SDL_KEYDOWN, SDL_SCANCODE_Q), {}},
        // A game pad.
        {"pad A",
         button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
         {action(Kind::ActionDown, GameAction::Primary)}},
        {"pad B",
         button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B),
         {action(Kind::ActionDown, GameAction::Back)}},
        {"pad B up",
         button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B),
         {action(Kind::ActionUp, GameAction::Back)}},
        {"pad start",
         button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
         {loop(Kind::TogglePause)}},
        {"pad back",
         button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK),
         {action(Kind::ActionDown, GameAction::Pause)}},
        {"pad right",
         button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
         {action(Kind::ActionDown, GameAction::SteerRight)}},
        {"stick right with the pad's right", stick(20000), {}},
        {"pad right up, the stick still holds",
         button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
         {}},
        {"stick back to rest", stick(0), {action(Kind::ActionUp, GameAction::SteerRight)}},
        {"stick leans a little", stick(12000), {}},
        {"stick leans right", stick(20000), {action(Kind::ActionDown, GameAction::SteerRight)}},
        {"stick comes back a little", stick(12000), {}},
        {"stick swings left",
         stick(-20000),
         {action(Kind::ActionUp, GameAction::SteerRight),
          action(Kind::ActionDown, GameAction::SteerLeft)}},
        {"stick at rest", stick(3000), {action(Kind::ActionUp, GameAction::SteerLeft)}},
        // The window and the app.
        {"focus lost", window(SDL_WINDOWEVENT_FOCUS_LOST), {loop(Kind::Pause)}},
        {"minimized", window(SDL_WINDOWEVENT_MINIMIZED), {loop(Kind::Pause)}},
        {"focus gained", window(SDL_WINDOWEVENT_FOCUS_GAINED), {}},
        {"going to the background", plain(SDL_APP_WILLENTERBACKGROUND), {loop(Kind::Background)}},
        {"close", plain(SDL_QUIT), {loop(Kind::Quit)}},
    };
    // One mapper serves the whole table. A new one for each step would forget what is held, and
    // releases, drags and the stick's return would come out empty.
    backend::InputMapper mapper;
    // This goes before the first event, since pointer positions are worked out from both values.
    mapper.setScreen(kDrawable, kPixelScale);
    for (const Step& s : steps) {
        // Names the step in any failure message, as the checks below are shared by the whole
        // table.
        SCOPED_TRACE(s.what);
        const backend::InputMapper::Commands got = mapper.map(s.event);
        // An assertion, not an expectation: it keeps the loop below from reading commands the
        // mapper did not give, and it ends the test, because later steps build on the state this
        // one leaves.
        ASSERT_EQ(got.count, static_cast<int>(s.expected.size()));
        for (std::size_t i = 0; i < s.expected.size(); ++i) {
            const InputCommand& g = got.items[i];
            const InputCommand& w = s.expected[i];
            // Compared place by place, so order counts: a stick swinging from right to left must
            // release SteerRight before it presses SteerLeft.
            EXPECT_EQ(g.kind, w.kind);
            // The action means something for these two kinds only.
            if (w.kind == Kind::ActionDown || w.kind == Kind::ActionUp) {
                EXPECT_EQ(g.action, w.action);
            }
            if (w.kind == Kind::PointerDown || w.kind == Kind::PointerMove ||
                w.kind == Kind::PointerUp) {
                EXPECT_EQ(g.pointerId, w.pointerId);
                // Compared with a small tolerance, as scaling and flipping are done in floating
                // point.
                EXPECT_FLOAT_EQ(g.position.x, w.position.x);
                EXPECT_FLOAT_EQ(g.position.y, w.position.y);
            }
        }
    }
}

}  // namespace
