#include "flow/SelectPlayerCar.h"

#include "race/PlayerController.h"
#include "race/StoredVehicle.h"

void SelectPlayerCar::LoadPlayerCarNumber(engine::Engine& e) {
    const PlayerController* player = PlayerController::instance.get();
    const int roster = player ? static_cast<int>(player->plrVehiclePrefab.size()) : 1;
    playerCarNumber = storedVehicleNumber(e.prefs(), roster);
}

void SelectPlayerCar::onCreate() {
    instance = this;
    LoadPlayerCarNumber(engine());
    playerController = gameObject().getComponent<PlayerController>();
}
