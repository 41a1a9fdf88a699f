#pragma once
#include "engine/Handle.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

// A switch: a click flips isOn. `graphic` (the check mark, on an object of its own) is shown
// exactly while it is on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;  // with the new state, only when it changes

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void onEnable() override;

private:
    void showGraphic();
    bool isOn_ = true;
};

}  // namespace engine
