#pragma once
#include "engine/Engine.h"

// The hit streak and the hits of this run. Hit counting itself arrives with the collisions;
// for now the counts only start at 0 with every load of the gameplay scene.
class PlayerHitCounter : public engine::Component {
public:
    static inline engine::Ref<PlayerHitCounter> playerHitCountInstance;

    int playerHitCounts = 0;
    int totalHitCounts = 0;  // hits scored since the gameplay scene was loaded; never falls

    int PlayerHitCounts() const { return playerHitCounts; }
    int TotalHitCounts() const { return totalHitCounts; }

    // ---- Smallest bodies for the race flow; the hit counter's own version replaces them. ----
    // A missed car takes one hit off the streak, never below 0.
    void LooseHittedCount() {
        if (playerHitCounts > 0) --playerHitCounts;
    }
    void ResetHittingCounts() { playerHitCounts = 0; }
    // ---- end of the race flow's block ----

protected:
    void onCreate() override { playerHitCountInstance = this; }
};
