#pragma once
#include "engine/Engine.h"

// The run's pause flags. When the scene starts the game and the opponents are paused and the
// road runs, so the road already streams under the start screen.
class PauseController : public engine::Component {
public:
    static inline engine::Ref<PauseController> instance;

    bool pauseGame = true;
    bool pauseRoad = false;
    bool pauseOpponentCar = true;
    bool pausePlayerCar = false;  // reserved

    void PauseGame() { pauseGame = true; }
    void PauseOpponentCar() { pauseOpponentCar = true; }
    void PauseRoad() { pauseRoad = true; }
    void UnPauseRoad() { pauseRoad = false; }
    void UnPause() { pauseGame = pauseRoad = pauseOpponentCar = false; }

protected:
    void onCreate() override { instance = this; }
    void onStart() override;
};
