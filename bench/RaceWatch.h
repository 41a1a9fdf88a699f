#pragma once
// What the racing benchmarks check of the race they measure: that it is running and that
// traffic is on the road.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "flow/UiManager.h"
#include "race/OpponentController.h"
#include "race/PlayerController.h"
#include "race/Vehicle.h"

namespace bench {

// The race has started and has not ended.
inline bool racing() {
    const PlayerController* player = PlayerController::instance.get();
    const UiManager* flow = UiManager::instance.get();
    return player && !player->startHelp && flow && !flow->isPlayerCarCrashed &&
           !flow->isPlayerReachedFinishLine;
}

// Opponents ahead of the camera.
inline int carsOnTheRoad(engine::Engine& e) {
    int n = 0;
    if (engine::GameObject* managers = e.find("GameManager"))
        if (const auto* traffic = managers->getComponent<OpponentController>())
            for (const auto& slot : traffic->opponents)
                if (const Vehicle* v = slot.get())
                    if (const engine::GameObject* b = v->body.get())
                        n += b->transform().position().z > 0.0f ? 1 : 0;
    return n;
}

}  // namespace bench
