#pragma once
#include "engine/Engine.h"

// The player's total score, kept across runs under "totalScore": read when the gameplay scene
// is made, written back when it goes.
class ScoreManager : public engine::Component {
public:
    static constexpr const char* kTotalScoreKey = "totalScore";
    static inline engine::Ref<ScoreManager> instance;

    int totalScore = 0;
    int CurrentScoreMultiplierIndex = 0;
    int MaxScoreMultiplierCount = 3;
    int ScoreMultiplierIncrementConstant = 0;
    int localHitCount = 0;
    int updateScoreBy = 0;  // points of the last scoring hit, for the score display

    void IncrementScoreBy(int by);
    void updateTotalScore(int score);
    // Offered for a streak multiplier; the race itself does not consult the index.
    void UpdateScoreMultiplierIndex(bool isContinuesHit);

protected:
    void onCreate() override;
    void onDestroy() override;
};
