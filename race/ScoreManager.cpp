#include "race/ScoreManager.h"

#include "race/ScoreMath.h"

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

void ScoreManager::updateTotalScore(int score) {
    totalScore = saturatingAdd(totalScore, score);
}

void ScoreManager::UpdateScoreMultiplierIndex(bool isContinuesHit) {
    if (!isContinuesHit) {
        CurrentScoreMultiplierIndex = 0;
        localHitCount = 0;
        return;
    }
    ++localHitCount;
    if (localHitCount <= ScoreMultiplierIncrementConstant) return;
    if (CurrentScoreMultiplierIndex + 1 < MaxScoreMultiplierCount) ++CurrentScoreMultiplierIndex;
    localHitCount = 0;
}
