#pragma once
#include "engine/Engine.h"
#include "engine/Event.h"

class PlayerController;

// The race flow. For now it knows the start of a race; the result sequences, the settings and
// the score display arrive with the full race flow.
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
    bool isPlayerCarCrashed = false;
    bool isPlayerReachedFinishLine = false;
    bool startRace = false;

    // The start control of the start screen.
    void startButtonPressed();

protected:
    void onCreate() override;
    void onStart() override;

private:
    engine::Routine raceStart();
};
