#pragma once
#include <string>

#include "engine/Engine.h"
#include "engine/Event.h"

class PlayerController;
namespace engine {
class Text;
}

// The race flow. For now it prepares the start screen and starts a race (from the start
// control or the primary action of the keys and the pad); the result sequences, the settings
// and the score display arrive with the full race flow.
class UiManager : public engine::Component {
public:
    static constexpr float kRaceXLimit = 4.0f;

    static inline engine::Ref<UiManager> instance;
    static inline engine::Event OnStartClicked;
    static inline bool opponentMiss = false;
    static inline float oppmissTime = 0;

    engine::Ref<PlayerController> playerController;
    engine::Ref<engine::GameObject> startUI;
    engine::Ref<engine::GameObject> gameplayUI;
    engine::Ref<engine::GameObject> finishLine;
    engine::Ref<engine::GameObject> userHelpUI;
    engine::Ref<engine::GameObject> carSteeringImg;
    engine::Ref<engine::Text> levelnum;
    bool isPlayerCarCrashed = false;
    bool isPlayerReachedFinishLine = false;
    bool startRace = false;

    // The start control of the start screen.
    void startButtonPressed();

    // --- Reached by the traffic and the collisions; the full race flow owns and fills these ---
    int countHit = 0;  // scored hits of the streak shown by the score display
    // The "+" label of a scored hit; for now it only counts the hit.
    void SetScore(int scr);
    // Ends the run by a crash; for now it marks the run crashed and stops the traffic.
    void showGameOverUI(const std::string& crashType);
    // Ends the run at the finish line; for now it marks the run finished and stops the road.
    void ShowLevelCompleteUI();
    // --- end of the block ---

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    engine::Routine raceStart();
};
