#pragma once
#include "engine/Engine.h"

// The player's total score, kept across runs under "totalScore".
// ---- Smallest body for the race flow; the score keeper's own version replaces this block. ----
class ScoreManager : public engine::Component {
public:
    static constexpr const char* kTotalScoreKey = "totalScore";
    static inline engine::Ref<ScoreManager> instance;

    int totalScore = 0;
    int updateScoreBy = 0;  // points of the last scoring hit

    void IncrementScoreBy(int by);

protected:
    void onCreate() override;
    void onDestroy() override;
};
