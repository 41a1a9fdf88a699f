#pragma once
#include <climits>
#include <vector>

#include "engine/Engine.h"
#include "race/LevelConfig.h"

// The level number and the per-level configuration. Levels count from 0; the player is shown
// the number + 1.
class LevelManager : public engine::Component {
public:
    // The highest level: one below the int maximum, so the shown number (+1) and the advance
    // to the next level never overflow.
    static constexpr int kMaxLevel = INT_MAX - 1;

    static inline engine::Ref<LevelManager> levelManagerInstance;

    int currentLevelNumber = 4;
    std::vector<LevelConfig> listLevelConfig;
    std::vector<engine::ObjectTemplate> allOpp;

    int CurrentLevelNumber() const { return currentLevelNumber; }
    // A stored level brought into [0, kMaxLevel].
    static int normalizedLevel(int stored);
    // The opponent set of the current level: its entry's vehicles, or allOpp past the list.
    const std::vector<engine::ObjectTemplate>& opponentSet() const;

protected:
    void onCreate() override;
};
