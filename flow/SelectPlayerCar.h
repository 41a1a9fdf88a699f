#pragma once
#include <string>

#include "engine/Engine.h"

class OpponentController;
class PlayerController;

// The owned and selected vehicle of the roster: the upgrade offer on the start screen and the
// purchase of the next vehicle with score. The price table, the preview and the faces of the
// buy control are the race flow's roster fields (UiManager).
class SelectPlayerCar : public engine::Component {
public:
    static constexpr double kUpgradeNoteSeconds = 2.0;
    static constexpr float kUpgradeNoteRise = 30.0f;  // pixels the note floats up meanwhile

    engine::Ref<OpponentController> opponentController;
    static inline int playerCarNumber = 0;
    engine::Ref<PlayerController> playerController;
    static inline engine::Ref<SelectPlayerCar> instance;

    // The selected vehicle read from the store; a number outside the roster is vehicle 0.
    static void LoadPlayerCarNumber(engine::Engine& e);

    // The buy control: "RightBtn" buys and selects the next vehicle. No control steps down the
    // roster, so every other name is refused.
    void SelectPlayerCarBtn(const std::string& btn_Name);
    // Hides the note of a purchase and puts it back where it rests.
    void Deactive();

protected:
    void onCreate() override;
    void onStart() override;
};
