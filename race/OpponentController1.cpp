#include "race/OpponentController1.h"

#include <string>

#include "engine/render/MeshRenderer.h"
#include "flow/UiManager.h"
#include "race/LevelManager.h"
#include "race/Links.h"
#include "race/OpponentBody.h"
#include "race/OpponentController.h"
#include "race/Vehicle.h"

namespace {

// The level's vehicles; one level past the list, those of the last configured level. Further
// on no configured level is left to take them from, so the queue draws from every vehicle, as
// the lane traffic does past the list.
const std::vector<engine::ObjectTemplate>* queueVehicles() {
    const LevelManager* levels = LevelManager::levelManagerInstance.get();
    if (!levels) return nullptr;
    const auto& configured = levels->listLevelConfig;
    const int count = static_cast<int>(configured.size());
    const int n = levels->currentLevelNumber;
    if (n >= 0 && n < count) return &configured[static_cast<std::size_t>(n)].Opponents();
    // The n > 0 test matters when no level is configured: with n and count both 0 it prevents a
    // read at index -1. With five levels, numbers 0 to 4 use their own list, 5 uses that of level
    // 4, and 6 or a negative number falls through to allOpp.
    if (n > 0 && n == count) return &configured[static_cast<std::size_t>(n - 1)].Opponents();
    return &levels->allOpp;
}

}  // namespace

void OpponentController1::onCreate() {
    // The step size is static and outlives the component, so a value from an earlier scene has to
    // be cleared here.
    opponentCurrentSpeed = 0;
    trackX = OpponentController::kTrackX;
    engine::Engine& e = engine();
    for (auto& slot : opponents)
        slot = &e.createObject("OpponentVehicle", &gameObject()).addComponent<Vehicle>();
}

void OpponentController1::onStart() {
    lastOpponentZPosition = kQueueStartZ;
    minVelocity = OpponentController::kMinVelocity;
    hookUpSpeedSlider();
    SetOppSpeed();
    SetOpponentCarAccordingToLevel();
    lineUpListener_ = UiManager::OnBackToMainScreen.add([this] { LineUpQueue(); });
}

void OpponentController1::onDestroy() {
    if (lineUpListener_ >= 0) UiManager::OnBackToMainScreen.remove(lineUpListener_);
}

void OpponentController1::SetOpponentCarAccordingToLevel() {
    const auto* vehicles = queueVehicles();
    if (!vehicles || vehicles->empty()) return;
    // The game's templates stand at the origin: each copy waits there for its place.
    for (auto& slot : opponents)
        if (Vehicle* v = slot.get()) copyOpponentBody(*v, *vehicles, engine::Vec3(0.0f));
    LineUpQueue();
    SetOppCarTypeWithRespectToThePlayer();
}

void OpponentController1::LineUpQueue() {
    lastOpponentZPosition = kQueueStartZ;
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        Vehicle* v = opponents[i].get();
        engine::GameObject* body = v ? v->body.get() : nullptr;
        if (!body) continue;
        body->transform().setPosition(engine::Vec3(0.0f));
        v->isHitted = false;
        SetOpponentCarPosition(static_cast<int>(i), false);
    }
}

void OpponentController1::paintMark(const Links& links, engine::MeshRenderer& body, bool hittable) {
    // The queue repaints a car's first material only.
    repaints_.paint(body, 0, hittable ? links.originalTexture : links.nonHittableCarTexture);
    if (engine::MeshRenderer* marker = links.hitOrNot.get())
        repaints_.paint(*marker, 0, hittable ? hit : dontHit);
}

OpponentPool::Miss OpponentController1::missBy(const Vehicle& /*passed*/) const {
    return {true, true};
}

// Redraws until the lane differs from the previous one, which needs at least two lanes to end.
// prevRandomNum begins at 0, so the very first car is not put in lane 0.
int OpponentController1::drawLane() {
    int lane = prevRandomNum;
    while (lane == prevRandomNum) lane = engine().random().range(0, kLaneCount);
    randomNum = prevRandomNum = lane;
    return lane;
}

void OpponentController1::SetOpponentCarPosition(int i, bool respawn) {
    // Neither the slot nor its body is tested here; callers must pass the index of a filled slot.
    Vehicle& v = *opponents[static_cast<std::size_t>(i)].get();
    engine::GameObject& body = *v.body.get();
    engine::Transform& t = body.transform();
    ++counter;
    float z = 0;
    if (respawn) {
        // The count cycles through 0 to 9 and the fill leaves it at 0. The first recycled car
        // therefore gets 1 and goes to z 120, the next nine follow the queue's end, and the
        // eleventh restarts at 120.
        respawnedCarNumber = respawnedCarNumber < kRestartEvery - 1 ? respawnedCarNumber + 1 : 0;
        z = respawnedCarNumber == 1 ? kQueueRestartZ
                                    : lastOpponentZPosition + opponentCarRespawnDistances;
    } else {
        respawnedCarNumber = 0;
        v.speed = opponentOwnSpeed;
        // With the queue starting at 90 and a body at z 0, the first car lands at 26 + 90 = 116;
        // the next one stands 26 beyond that car's far end.
        z = opponentCarDistances + lastOpponentZPosition + t.position().z;
    }
    lastOpponentZPosition = z + opponentBodyLength(body);
    const int lane = drawLane();
    t.setPosition({trackX[static_cast<std::size_t>(lane)], OpponentController::kRideHeight, z});
    v.track = lane;
    v.gameObject().name = std::to_string(counter);
}

void OpponentController1::onPhysicsStep() {
    if (!paused()) opponentCurrentSpeed = nextStepDistance();
}
