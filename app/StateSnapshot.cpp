#include "app/StateSnapshot.h"

#include "app/RaceView.h"
#include "engine/OutputStream.h"
#include "flow/UiManager.h"
#include "race/GameManager.h"
#include "race/LevelManager.h"
#include "race/PauseController.h"
#include "race/PlayerController.h"

namespace app {

namespace {

// Null as a whole without a player. With a player but no body, "x" and "z" are null and
// "bodyPresent" is false, while the other fields are still filled in.
nlohmann::json playerCar() {
    const PlayerController* p = PlayerController::instance.get();
    if (!p) return nullptr;
    const engine::GameObject* body = p->body();
    return {
        {"x", body ? nlohmann::json(body->transform().position().x) : nlohmann::json(nullptr)},
        {"z", body ? nlohmann::json(body->transform().position().z) : nlohmann::json(nullptr)},
        {"xPos", p->xPos},
        {"xLimit", p->xLimit},
        {"startHelp", p->startHelp},
        {"bodyPresent", body != nullptr},
        {"class", PlayerController::playerCarTypeNumber},
    };
}

// A key that is missing means its object is not there, which differs from false: with only a
// GameManager alive, the result holds just "isRaceStarted" and "isPlayerReachedFinishLine".
nlohmann::json flags() {
    nlohmann::json f = nlohmann::json::object();
    if (const PauseController* pause = PauseController::instance.get()) {
        f["pauseGame"] = pause->pauseGame;
        f["pauseRoad"] = pause->pauseRoad;
        f["pauseOpponentCar"] = pause->pauseOpponentCar;
        f["pausePlayerCar"] = pause->pausePlayerCar;
    }
    if (const GameManager* game = GameManager::instance.get()) {
        f["isRaceStarted"] = game->isRaceStarted;
        f["isPlayerReachedFinishLine"] = game->isPlayerReachedFinishLine;
    }
    if (const UiManager* flow = UiManager::instance.get())
        f["isPlayerCarCrashed"] = flow->isPlayerCarCrashed;
    return f;
}

// Starts as an array, so with no panel shown the result is [] and not null.
nlohmann::json panelsShown() {
    nlohmann::json names = nlohmann::json::array();
    for (const auto& [name, shown] : app::raceView::panels())
        if (shown) names.push_back(name);
    return names;
}

}  // namespace

nlohmann::json stateSnapshot(engine::Engine& e) {
    const engine::Time& t = e.time();
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : e.prefs().all()) prefs[key] = value;
    const LevelManager* levels = LevelManager::levelManagerInstance.get();
    return {
        {"frames", t.frameCount},
        {"gameTime", t.time},
        {"realTime", t.realtime},
        {"timeScale", t.timeScale},
        {"physicsSteps", t.physicsStepCount},
        {"scenes", e.scenes().loadedNames()},
        {"level", levels ? nlohmann::json(levels->currentLevelNumber) : nlohmann::json(nullptr)},
        {"preferences", prefs},
        {"flags", flags()},
        {"player", playerCar()},
        {"race", raceView::figures()},
        {"opponents", raceView::opponents(e)},
        {"panels", panelsShown()},
    };
}

// Works on its own copy, so the caller's snapshot keeps the fields unless it was moved in. Erasing
// a key that is not there does nothing.
nlohmann::json withoutRealTime(nlohmann::json snapshot) {
    for (const char* field : kRealTimeFields) snapshot.erase(field);
    return snapshot;
}

bool writeStateSnapshot(engine::Engine& e, const std::string& path) {
    std::string error;
    if (engine::writeOutput(path, stateSnapshot(e).dump(2) + "\n", error)) return true;
    engine::warn("cannot write the state to " + path + ": " + error);
    return false;
}

}  // namespace app
