#include "app/RaceView.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "flow/UiManager.h"
#include "race/CarType.h"
#include "race/OpponentController.h"
#include "race/OpponentController1.h"
#include "race/PlayerHitCounter.h"
#include "race/ScoreManager.h"
#include "race/Vehicle.h"

namespace app::raceView {

namespace {

// An unset reference counts as hidden, and the test before && keeps the arrow from following it.
bool shown(const engine::Ref<engine::GameObject>& panel) {
    return panel.get() && panel->activeInHierarchy();
}

bool shown(const engine::Ref<engine::Image>& panel) {
    return panel.get() && panel->gameObject().activeInHierarchy();
}

template <class Controller>
const Controller* traffic(const engine::Engine& e) {
    for (const auto& object : e.objects())
        if (!object->isDestroyed())
            if (const auto* t = object->getComponent<Controller>()) return t;
    return nullptr;
}

// The queue traffic never copies the class into its records: the body's own says it.
int classOf(const Vehicle& v, const engine::GameObject& body) {
    const CarType* type = body.getComponent<CarType>();
    return type ? type->carType : v.vehicleType;
}

template <class Controller>
void addCars(const engine::Engine& e, const char* name, nlohmann::json& cars) {
    const Controller* t = traffic<Controller>(e);
    if (!t) return;
    for (std::size_t slot = 0; slot < t->opponents.size(); ++slot) {
        const Vehicle* v = t->opponents[slot].get();
        const engine::GameObject* body = v ? v->body.get() : nullptr;
        if (!body) continue;
        const engine::Vec3 at = body->transform().position();
        cars.push_back({{"controller", name},
                        {"slot", slot},
                        {"x", at.x},
                        {"z", at.z},
                        {"track", v->track},
                        {"hittable", v->isHittable},
                        {"hit", v->isHitted},
                        {"class", classOf(*v, *body)}});
    }
}

}  // namespace

nlohmann::json hits() {
    const PlayerHitCounter* h = PlayerHitCounter::playerHitCountInstance.get();
    if (!h) return nullptr;
    return {{"playerHitCounts", h->playerHitCounts}, {"totalHitCounts", h->totalHitCounts}};
}

// A static member, so unlike its neighbours it gives a value even without a UiManager.
nlohmann::json missed() {
    return UiManager::opponentMiss;
}

nlohmann::json crashed() {
    const UiManager* ui = UiManager::instance.get();
    // Both branches are wrapped as JSON to share one type; null says there is no manager, which
    // false would hide.
    return ui ? nlohmann::json(ui->isPlayerCarCrashed) : nlohmann::json(nullptr);
}

nlohmann::json finished() {
    const UiManager* ui = UiManager::instance.get();
    return ui ? nlohmann::json(ui->isPlayerReachedFinishLine) : nlohmann::json(nullptr);
}

nlohmann::json figures() {
    const ScoreManager* score = ScoreManager::instance.get();
    nlohmann::json f = {
        {"totalScore", score ? nlohmann::json(score->totalScore) : nlohmann::json(nullptr)},
        {"hitableCount", OpponentController::hitableCount},
        {"opponentMiss", missed()},
        {"isPlayerCarCrashed", crashed()},
        {"isPlayerReachedFinishLine", finished()},
    };
    const nlohmann::json h = hits();
    // update() throws on a null argument, so without a hit counter the two hit keys are left out
    // rather than set to null.
    if (!h.is_null()) f.update(h);
    return f;
}

nlohmann::json opponents(const engine::Engine& e) {
    nlohmann::json cars = nlohmann::json::array();
    addCars<OpponentController>(e, "OpponentController", cars);
    addCars<OpponentController1>(e, "OpponentController1", cars);
    return cars;
}

std::vector<std::pair<const char*, bool>> panels() {
    const UiManager* ui = UiManager::instance.get();
    if (!ui) return {};
    return {
        {"startUI", shown(ui->startUI)},
        {"gameplayUI", shown(ui->gameplayUI)},
        {"levelCompleteUI", shown(ui->levelCompleteUI)},
        {"gameOverUI", shown(ui->gameOverUI)},
        {"gameStatusUI", shown(ui->gameStatusUI)},
        {"settingsPanel", shown(ui->settingsPanel)},
        {"userHelpUI", shown(ui->userHelpUI)},
        {"howToPanel", shown(ui->howToPanel)},
        {"pauseMenu", shown(ui->pauseMenu)},
    };
}

}  // namespace app::raceView
