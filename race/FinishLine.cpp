#include "race/FinishLine.h"

#include <string>

#include "race/LevelManager.h"
#include "race/OpponentController.h"
#include "race/PlayerHitCounter.h"
#include "race/RoadsController.h"

namespace {
int currentLevel() {
    const LevelManager* levels = LevelManager::levelManagerInstance.get();
    return levels ? levels->currentLevelNumber : 0;
}
}  // namespace

void FinishLine::onStart() {
    // The target is static because OpponentController also compares hitableCount with it to stop
    // bringing cars back.
    targetVehicle = currentLevel() == 0 ? kFirstLevelTarget : kLaterLevelTarget;
    engine::log("targetVehicle" + std::to_string(targetVehicle));
}

int FinishLine::countedTowardTarget() {
    if (currentLevel() != 0) return OpponentController::hitableCount;
    const PlayerHitCounter* hits = PlayerHitCounter::playerHitCountInstance.get();
    return hits ? hits->totalHitCounts : 0;
}

void FinishLine::onUpdate() {
    if (countedTowardTarget() < targetVehicle || isFinishLineInstantiated) return;
    engine::GameObject* segment = RoadsController::secondRoad.get();
    if (!segment || !finishPrefab) return;
    isFinishLineInstantiated = true;
    engine::GameObject& line = engine().instantiate(finishPrefab, {}, {}, segment);
    line.transform().localPosition = engine::Vec3(0.0f);
    line.transform().rotate({0.0f, kTurnDegrees, 0.0f}, engine::Space::Self);
    line.transform().localPosition = {0.0f, 0.0f, kDistanceAlongSegment};
    finishTransform = &line;
}
