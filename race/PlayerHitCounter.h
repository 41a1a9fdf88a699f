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

protected:
    void onCreate() override { playerHitCountInstance = this; }
};
