/*
 * The total is read once at creation, grows in memory, and is written back only on destruction.
 */
#include "race/ScoreManager.h"

#include "flow/SaturatingAdd.h"

void ScoreManager::onCreate() {
    totalScore = engine().prefs().getInt(kTotalScoreKey, 0);
    instance = this;
}

void ScoreManager::onDestroy() {
    engine().prefs().setInt(kTotalScoreKey, totalScore);
}

void ScoreManager::IncrementScoreBy(int by) {
    updateScoreBy = by;
    totalScore = saturatingAdd(totalScore, by);
}
