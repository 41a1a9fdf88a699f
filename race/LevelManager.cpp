#include "race/LevelManager.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "race/Strings.h"

int LevelManager::normalizedLevel(int stored) {
    // For example, -3 becomes 0 and INT_MAX becomes INT_MAX - 1.
    return std::clamp(stored, 0, kMaxLevel);
}

void LevelManager::onCreate() {
    engine::Preferences& prefs = engine().prefs();
    const int stored = prefs.getInt(Strings::LEVELNUMBER_KEY, 0);
    currentLevelNumber = normalizedLevel(stored);
    // A stored value changed on load is never changed silently.
    if (currentLevelNumber != stored)
        engine::warn("stored " + std::string(Strings::LEVELNUMBER_KEY) + " " +
                     std::to_string(stored) + " is outside 0 to " + std::to_string(kMaxLevel) +
                     "; saved as " + std::to_string(currentLevelNumber));
    prefs.setInt(Strings::LEVELNUMBER_KEY, currentLevelNumber);
    levelManagerInstance = this;
}

const std::vector<engine::ObjectTemplate>& LevelManager::opponentSet() const {
    // With five entries, level 4 uses the last and level 5 gets allOpp. A negative level would
    // convert to a huge index and get allOpp too.
    const auto n = static_cast<std::size_t>(currentLevelNumber);
    return n < listLevelConfig.size() ? listLevelConfig[n].Opponents() : allOpp;
}
