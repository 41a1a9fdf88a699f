#include "race/LoadRoadScene.h"

#include "race/LevelManager.h"
#include "race/Strings.h"

void LoadRoadScene::onStart() {
    LoadRoad(0, Strings::TYPE_LOAD);
}

void LoadRoadScene::LoadRoad(int unloadScene, const std::string& type) {
    LevelManager* levels = LevelManager::levelManagerInstance.get();
    if (!levels) return;
    engine::Engine& e = engine();
    const auto& list = levels->listLevelConfig;
    const int c = static_cast<int>(list.size());
    if (type == Strings::TYPE_LOAD_AND_UNLOAD && unloadScene >= 0 && unloadScene < c) {
        const std::string old = LevelConfig::sceneName(list[unloadScene].SelectedRoad());
        if (e.scenes().isLoaded(old)) e.scenes().unload(old);
    }
    if (c == 0) return;  // nothing configured: the gameplay scene runs without a road scene
    const int n = levels->currentLevelNumber;
    // Past the list a configured road is drawn anew at every load.
    const int entry = n < c ? n : e.random().range(0, c);
    e.scenes().loadAdditive(LevelConfig::sceneName(list[entry].SelectedRoad()));
}
