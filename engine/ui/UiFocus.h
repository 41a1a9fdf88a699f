#pragma once
// The focus: keys and game pads work the interface without a pointer.
//
// The controls are the interactable Selectables a pointer could press now (the top-most
// Graphic at their centre is theirs), so a panel laid over the screen takes the focus to its
// own controls. When the focused control is no longer one of them, the focus goes to the
// screen's main control (focusFirst), else to the first in reading order (top to bottom, then
// left to right). In each input step, before the pointers' events:
//   - up and down, and left and right unless the game steers with them, move the focus to the
//     nearest control that way; on a slider, left and right move its value instead;
//   - next (Tab) goes on in reading order, round to the first;
//   - primary presses the focused control, back the control marked as the way back, each with
//     a click of the focus pointer at the control's centre, so that every control acts as it
//     does under a finger.
// The ring shows once a key or button has moved or pressed, until a pointer goes down.
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameActions;
class GameObject;
class Selectable;
class UiSystem;

class UiFocus {
public:
    static constexpr int kPointerId = -1;
    static constexpr float kSliderStep = 0.1f;  // of a slider's range, per press
    // How much a control off to the side counts against it, per pixel, beside the distance.
    static constexpr float kSidewaysWeight = 2.0f;

    explicit UiFocus(UiSystem& ui);

    // Set by the game while left and right steer: they leave the focus where it is.
    bool steering = false;

    // The focused control, or null when no control is there.
    Selectable* focused();
    // Where the ring goes, while it shows.
    bool ring(Rect& screen);

    // Reads the actions of the frame; `pointerPressed`: a pointer other than the focus's went
    // down since the last step.
    void step(const GameActions& actions, bool pointerPressed);

private:
    void gather();
    void refocus();
    void move(const Vec2& direction);
    void next();
    void press(Selectable& control);
    bool nudgeSlider(float sign);

    UiSystem& ui_;
    std::vector<Selectable*> controls_;  // in reading order, gathered at every step
    Ref<Selectable> focused_;
    bool shown_ = false;
};

}  // namespace engine
