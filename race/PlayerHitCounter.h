#pragma once
#include "engine/Engine.h"

namespace engine {
class Text;
}

// The hit streak and the hits of this run. The streak rises with every hit and falls by one
// each time the race flow reports a missed car; it is also what a hit is worth, up to MAX_HIT.
class PlayerHitCounter : public engine::Component {
public:
    static inline engine::Ref<PlayerHitCounter> playerHitCountInstance;

    engine::Ref<engine::Text> ui;  // the hit label
    int playerHitCounts = 0;       // the streak, never below 0
    int MAX_HIT = 0;               // the number of emoji pictures: the cap of the points per hit
    int totalHitCounts = 0;        // hits scored in this run; never falls within it

    int PlayerHitCounts() const { return playerHitCounts; }
    int TotalHitCounts() const { return totalHitCounts; }

    // Counts a scoring hit (true) and scores it; false does nothing.
    void SetPlayerHittingCounts(bool isHitting);
    // One hit off the streak; the score stays.
    void LooseHittedCount();
    // The streak back to 0; its label, the emoji and the look follow it back to rest.
    void ResetHittingCounts();

protected:
    void onCreate() override;
    void onStart() override;

private:
    void showCount(const char* prefix);
    void showEmoji();
};
