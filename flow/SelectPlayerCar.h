#pragma once
#include "engine/Engine.h"

class PlayerController;

// The owned and selected vehicle of the roster. For now it only holds the selection; the
// upgrade offer and the purchase arrive with the roster.
class SelectPlayerCar : public engine::Component {
public:
    static inline int playerCarNumber = 0;
    static inline engine::Ref<SelectPlayerCar> instance;

    engine::Ref<PlayerController> playerController;

    // The selected vehicle read from the store, clamped to the roster.
    static void LoadPlayerCarNumber(engine::Engine& e);

protected:
    void onCreate() override;
};
