#include "flow/UiManager.h"

#include "engine/GameActions.h"
#include "engine/ui/Text.h"
#include "race/GameManager.h"
#include "race/LevelManager.h"
#include "race/PauseController.h"
#include "race/PlayerController.h"
#include "race/Touchpad.h"

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

void UiManager::onCreate() {
    instance = this;
    opponentMiss = false;
    oppmissTime = 0;
}

void UiManager::onStart() {
    if (const Touchpad* pad = Touchpad::instance.get())
        engine().time().timeScale = pad->timeScaleValue;
    show(carSteeringImg, true);
    show(userHelpUI, true);
    show(gameplayUI, false);
    show(finishLine, false);
    startRace = false;
    show(startUI, true);
    if (engine::Text* label = levelnum.get())
        if (const LevelManager* levels = LevelManager::levelManagerInstance.get())
            label->text = "Level " + std::to_string(levels->currentLevelNumber + 1);
}

void UiManager::onUpdate() {
    if (engine().system<engine::GameActions>().pressed(engine::GameAction::Primary))
        startButtonPressed();
}

void UiManager::startButtonPressed() {
    PlayerController* player = playerController.get();
    if (!player || !player->startHelp) return;
    isPlayerCarCrashed = false;
    isPlayerReachedFinishLine = false;
    player->startHelp = false;
    player->directionFlag = 0;
    player->xPos = 0;
    show(startUI, false);
    show(userHelpUI, false);
    if (GameManager* game = GameManager::instance.get()) game->isRaceStarted = true;
    if (PauseController* pause = PauseController::instance.get()) pause->UnPause();
    startRoutine(raceStart());
    player->xLimit = kRaceXLimit;
    OnStartClicked.raise();
}

engine::Routine UiManager::raceStart() {
    // With a sound manager in the scene the race starts 1 s later; there is none yet.
    startRace = true;
    show(gameplayUI, true);
    show(finishLine, true);
    co_return;
}

// --- Reached by the traffic and the collisions; the full race flow owns and fills these ---
namespace {
bool runEnded(const UiManager& flow) { return flow.isPlayerCarCrashed || flow.isPlayerReachedFinishLine; }
}  // namespace

void UiManager::SetScore(int scr) {
    if (scr <= 0) return;
    ++countHit;  // the praise after a run of hits and the "+" label come with the score display
}

void UiManager::showGameOverUI(const std::string& /*crashType*/) {
    if (runEnded(*this)) return;
    isPlayerCarCrashed = true;  // the crash screen, its tips and the fail event come with the flow
    if (PauseController* pause = PauseController::instance.get()) pause->PauseOpponentCar();
}

void UiManager::ShowLevelCompleteUI() {
    if (runEnded(*this)) return;
    isPlayerReachedFinishLine = true;  // the level-complete screen and the bonus come with the flow
    if (GameManager* game = GameManager::instance.get()) game->isPlayerReachedFinishLine = true;
    if (PauseController* pause = PauseController::instance.get()) pause->PauseRoad();
}
// --- end of the block ---
