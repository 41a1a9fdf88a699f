/*
 * Moves the stored level up by one, stopping at kMaxLevel, mirrors it in the level manager and
 * swaps the road.
 */
#include "race/UpgradeLevel.h"

#include "race/LevelManager.h"
#include "race/LoadRoadScene.h"
#include "race/Strings.h"

void UpgradeLevel::UpgradeToNextLevel(const std::string& /*levelUpgradeType*/) {
    engine::Engine& e = engine();
    const int p = LevelManager::normalizedLevel(e.prefs().getInt(Strings::LEVELNUMBER_KEY, 0));
    const int next = p < LevelManager::kMaxLevel ? p + 1 : LevelManager::kMaxLevel;
    e.prefs().setInt(Strings::LEVELNUMBER_KEY, next);
    if (LevelManager* levels = LevelManager::levelManagerInstance.get())
        levels->currentLevelNumber = next;
    // The loader gets the level from before the step: with p at 3, 4 is stored but 3 is passed.
    if (LoadRoadScene* loader = LoadRoadScene::loadRoadScene.get())
        loader->LoadRoad(p, Strings::TYPE_LOAD_AND_UNLOAD);
    for (engine::GameObject* road : e.findAllWithTag(Strings::ROAD_TAG)) e.destroy(*road);
}
