#include "race/OpponentController.h"

#include <algorithm>
#include <string>

#include "engine/DebugTuning.h"
#include "engine/TextFormat.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "flow/PlayerSettings.h"
#include "flow/UiManager.h"
#include "race/FinishLine.h"
#include "race/LevelManager.h"
#include "race/Links.h"
#include "race/OpponentBody.h"
#include "race/PlayerController.h"
#include "race/Vehicle.h"

namespace {

int currentLevel() {
    const LevelManager* levels = LevelManager::levelManagerInstance.get();
    return levels ? levels->currentLevelNumber : 0;
}

// Points at the level manager's own list rather than a copy; null means there is no manager, and
// callers check for it.
const std::vector<engine::ObjectTemplate>* levelVehicles() {
    const LevelManager* levels = LevelManager::levelManagerInstance.get();
    return levels ? &levels->opponentSet() : nullptr;
}

}  // namespace

void OpponentController::paint(engine::MeshRenderer& renderer,
                               const std::shared_ptr<const engine::Texture>& texture) {
    for (std::size_t m = 0; m < renderer.materialCount(); ++m)
        repaints_.paint(renderer, m, texture);
}

void OpponentController::paint(const Links& links, engine::MeshRenderer& body,
                               const std::shared_ptr<const engine::Texture>& texture) {
    paint(body, texture);
    for (const auto& extra : links.oppExtraRenderer)
        if (engine::MeshRenderer* r = extra.get()) paint(*r, texture);
}

bool OpponentController::marksShown() const {
    return currentLevel() <= kLastMarkedLevel || playerSettings().alwaysShowCarMarks;
}

void OpponentController::showMarker(const Links& links,
                                    const std::shared_ptr<const engine::Texture>& picture,
                                    const char* line) {
    if (!marksShown()) return;
    if (engine::MeshRenderer* marker = links.hitOrNot.get()) paint(*marker, picture);
    engine::log(line);
}

void OpponentController::onCreate() {
    hitableCount = 0;
    opponentCurrentSpeed = 0;
    startLayout_ =
        static_cast<std::size_t>(engine().random().range(0, static_cast<int>(kStartLaneZ.size())));
    lastOpponentZPositionArray = kStartLaneZ[startLayout_];
    trackSpeed = kStartLaneSpeeds[startLayout_];
    carNumInIndex = {};
    trackX = kTrackX;
}

void OpponentController::onStart() {
    const auto* vehicles = levelVehicles();
    oppLength = vehicles ? static_cast<int>(vehicles->size()) : 0;
    engine::Engine& e = engine();
    for (auto& slot : opponents) {
        engine::GameObject& o = e.createObject("OpponentVehicle", &gameObject());
        slot = &o.addComponent<Vehicle>();
    }
    minVelocity = kMinVelocity;
    hookUpSpeedSlider();
    if (engine::Text* text = opponentSpeedText.get())
        text->text = "O_S= " + engine::shortDecimal(opponentSpeed);
    e.system<engine::DebugTuning>().offer(*this, "O_S", opponentSpeed, 0.0f, 1.0f);
    SetOpponentCarAccordingToLevel();
    startListener_ = UiManager::OnStartClicked.add([this] { OnStartClicked(); });
    parkListener_ = UiManager::OnBackToMainScreen.add([this] { ParkOpponentCars(); });
}

void OpponentController::onDestroy() {
    if (startListener_ >= 0) UiManager::OnStartClicked.remove(startListener_);
    if (parkListener_ >= 0) UiManager::OnBackToMainScreen.remove(parkListener_);
}

void OpponentController::ParkOpponentCars() {
    // The first wave comes from the start table again and counts its misses as the first did;
    // the next run counts its own hittable cars toward the finish.
    counter = 0;
    hitableCount = 0;
    lastOpponentZPositionArray = kStartLaneZ[startLayout_];
    for (auto& slot : opponents) {
        Vehicle* v = slot.get();
        engine::GameObject* body = v ? v->body.get() : nullptr;
        if (!body) continue;
        body->transform().setPosition({0.0f, kRideHeight, kParkedZ});
        v->isHitted = false;
    }
}

void OpponentController::SetOpponentCarAccordingToLevel() {
    const auto* vehicles = levelVehicles();
    // Also upholds copyOpponentBody's need for a non-empty list. Slots left without a body are
    // skipped by the loops below.
    if (!vehicles || vehicles->empty()) return;
    for (auto& slot : opponents)
        if (Vehicle* v = slot.get()) copyOpponentBody(*v, *vehicles, {0.0f, kRideHeight, kParkedZ});
    // Has to follow the copying, since it reads Links and CarType from the new bodies.
    SetOppCarTypeWithRespectToThePlayer();
}

void OpponentController::prepareMarker(const Links& links) {
    if (!marksShown())
        if (engine::MeshRenderer* marker = links.hitOrNot.get())
            marker->gameObject().setActive(false);
}

void OpponentController::paintMark(const Links& links, engine::MeshRenderer& body, bool hittable) {
    if (hittable) {
        paint(links, body, links.originalTexture);
        showMarker(links, hit, " Hit");
    } else {
        paint(links, body, links.nonHittableCarTexture);
        showMarker(links, dontHit, "Dont Hit");
    }
}

OpponentPool::Miss OpponentController::missBy(const Vehicle& passed) const {
    const bool couldHit = passed.vehicleType <= PlayerController::playerCarTypeNumber;
    return {couldHit, couldHit && counter > oppLength};
}

void OpponentController::SetOpponentCarPosition(int i, bool /*respawn*/) {
    Vehicle& v = *opponents[static_cast<std::size_t>(i)].get();
    engine::GameObject& body = *v.body.get();
    const Links* links = body.getComponent<Links>();
    const int level = currentLevel();
    if (marksShown() && links)
        if (engine::MeshRenderer* marker = links->hitOrNot.get())
            marker->gameObject().setActive(true);
    if (hitableCount >= FinishLine::targetVehicle && level >= kFirstStoppingLevel) return;
    if (v.isHittable) ++hitableCount;

    randomNum = engine().random().range(0, static_cast<int>(trackX.size()));
    const float x = trackX[static_cast<std::size_t>(randomNum)];
    const auto laneAt = std::find(kLaneX.begin(), kLaneX.end(), x);
    const int lane = laneAt == kLaneX.end() ? 0 : static_cast<int>(laneAt - kLaneX.begin());
    v.track = tracknum = lane;
    const auto l = static_cast<std::size_t>(lane);

    const float len = opponentBodyLength(body);

    if (counter >= kFirstWavePlacements) {
        const Vehicle* last = opponents[static_cast<std::size_t>(carNumInIndex[l])].get();
        const engine::GameObject* lastBody = last ? last->body.get() : nullptr;
        const float lz = lastBody ? lastBody->transform().position().z : kLaneRestartZ;
        lastOpponentZPositionArray[l] = std::max(lz, kLaneRestartZ) + len + opponentCarDistances;
    }
    ++counter;
    const float z = lastOpponentZPositionArray[l];
    body.transform().setPosition({x, kRideHeight, z});
    lastOpponentZPositionArray[l] = z + opponentCarDistances + len;
    v.gameObject().name = std::to_string(counter);
    carNumInIndex[l] = i;
    v.speed = trackSpeed[l];
}

void OpponentController::onPhysicsStep() {
    if (!paused()) opponentCurrentSpeed = nextStepDistance();
}
