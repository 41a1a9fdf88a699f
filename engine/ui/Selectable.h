#pragma once
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Graphic;

// The base of the widgets a player works (buttons, toggles, sliders): the interactable flag
// and the colour transition, which tints targetGraphic while pressed or not interactable.
// A widget that is not interactable still takes the pointer (nothing under it hears it) but
// does nothing.
class Selectable : public UiElement, public PointerDownHandler, public PointerUpHandler {
public:
    static constexpr Vec4 kNormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Vec4 kPressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    static constexpr Vec4 kDisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // The Graphic on this object when left empty until creation.
    Ref<Graphic> targetGraphic;
    Vec4 normalColor = kNormalColor;
    Vec4 pressedColor = kPressedColor;
    Vec4 disabledColor = kDisabledColor;
    // The screen's main control, focused first (UiFocus); the control that Back presses.
    bool focusFirst = false;
    bool backControl = false;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void onCreate() override;
    void onDisable() override;
    // Interactable, on an active object and enabled.
    bool canAct() const;

private:
    void applyTint();
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
