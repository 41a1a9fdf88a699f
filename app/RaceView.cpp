#include "app/RaceView.h"

#include "engine/GameObject.h"
#include "flow/UiManager.h"
#include "race/OpponentController.h"
#include "race/PlayerHitCounter.h"

namespace app::raceView {

namespace {

bool shown(const engine::Ref<engine::GameObject>& panel) {
    return panel.get() && panel->activeInHierarchy();
}

}  // namespace

nlohmann::json hits() {
    const PlayerHitCounter* h = PlayerHitCounter::playerHitCountInstance.get();
    if (!h) return nullptr;
    return {{"playerHitCounts", h->playerHitCounts}, {"totalHitCounts", h->totalHitCounts}};
}

nlohmann::json missed() {
    return UiManager::opponentMiss;
}

nlohmann::json crashed() {
    const UiManager* ui = UiManager::instance.get();
    return ui ? nlohmann::json(ui->isPlayerCarCrashed) : nlohmann::json(nullptr);
}

nlohmann::json finished() {
    const UiManager* ui = UiManager::instance.get();
    return ui ? nlohmann::json(ui->isPlayerReachedFinishLine) : nlohmann::json(nullptr);
}

nlohmann::json figures() {
    nlohmann::json f = {
        {"hitableCount", OpponentController::hitableCount},
        {"opponentMiss", missed()},
        {"isPlayerCarCrashed", crashed()},
        {"isPlayerReachedFinishLine", finished()},
    };
    const nlohmann::json h = hits();
    if (!h.is_null()) f.update(h);
    return f;
}

std::vector<std::pair<const char*, bool>> panels() {
    const UiManager* ui = UiManager::instance.get();
    if (!ui) return {};
    return {
        {"startUI", shown(ui->startUI)},
        {"gameplayUI", shown(ui->gameplayUI)},
        {"userHelpUI", shown(ui->userHelpUI)},
    };
}

}  // namespace app::raceView
