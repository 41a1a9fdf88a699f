#include "race/LevelManager.h"

#include <algorithm>

#include "race/Strings.h"

int LevelManager::normalizedLevel(int stored) { return std::clamp(stored, 0, kMaxLevel); }

void LevelManager::onCreate() {
    engine::Preferences& prefs = engine().prefs();
    currentLevelNumber = normalizedLevel(prefs.getInt(Strings::LEVELNUMBER_KEY, 0));
    prefs.setInt(Strings::LEVELNUMBER_KEY, currentLevelNumber);
    levelManagerInstance = this;
}

const std::vector<engine::ObjectTemplate>& LevelManager::opponentSet() const {
    const auto n = static_cast<std::size_t>(currentLevelNumber);
    return n < listLevelConfig.size() ? listLevelConfig[n].Opponents() : allOpp;
}
