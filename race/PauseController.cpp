/*
 * Sets the pause flags again at scene start, replacing earlier changes.
 */
#include "race/PauseController.h"

void PauseController::onStart() {
    pauseGame = true;
    pauseRoad = false;
    pauseOpponentCar = true;
    pausePlayerCar = false;
}
