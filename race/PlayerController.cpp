#include "race/PlayerController.h"

#include <string>

#include "effects/EmojiManager.h"
#include "engine/DebugTuning.h"
#include "engine/TextFormat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Rendering.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/HelpManager.h"
#include "flow/UiManager.h"
#include "race/CarCollisionTriggers.h"
#include "race/CarType.h"
#include "race/GameManager.h"
#include "race/LevelManager.h"
#include "race/Links.h"
#include "race/StoredVehicle.h"
#include "race/Strings.h"
#include "race/Vehicle.h"

engine::GameObject* PlayerController::body() const {
    const Vehicle* v = player.get();
    return v ? v->body.get() : nullptr;
}

void PlayerController::onCreate() {
    instance = this;
    SetPlayerCar();
}

void PlayerController::SetPlayerCar() {
    Vehicle* record = player.get();
    if (!record || plrVehiclePrefab.empty()) return;
    engine::Engine& e = engine();
    if (engine::GameObject* old = record->body.get()) e.destroy(*old);
    const int n = storedVehicleNumber(e.prefs(), static_cast<int>(plrVehiclePrefab.size()));
    engine::GameObject& car = e.instantiate(plrVehiclePrefab[n], kSpawnPosition);
    record->body = &car;
    if (const CarType* type = car.getComponent<CarType>()) playerCarTypeNumber = type->carType;
    car.transform().setParent(&record->gameObject().transform(), true);
    car.tag = Strings::PLAYER_TAG;
    engine::Vec3 p(0.0f);
    if (const Links* links = car.getComponent<Links>())
        if (const engine::GameObject* spawn = links->spawnpoint.get())
            p = spawn->transform().localPosition;
    const float z = car.transform().position().z;
    car.transform().setPosition({kSpawnPosition.x, kRideHeight, z});
    car.addComponent<CarCollisionTriggers>();
    // A vehicle that brings a volume fitted to its body keeps it; one without gets the stock box.
    auto* volume = car.getComponent<engine::BoxCollider>();
    if (!volume) {
        volume = &car.addComponent<engine::BoxCollider>();
        volume->center = kTriggerCenter;
        volume->size = kTriggerSize;
    }
    volume->isTrigger = true;
    auto& rb = car.addComponent<engine::Rigidbody>();
    rb.useGravity = false;
    rb.type = engine::BodyType::Kinematic;
    if (EmojiManager* emoji = emojiManager.get()) emoji->SetPlayerCarEmojiHolder(car, p);
}

void PlayerController::onStart() {
    startHelp = true;
    playerHelpXPosSpeed = kHelpXPosSpeed;
    // Direction 0 makes xPos grow, so the sweep first heads right from the spawn point near the
    // left limit.
    directionFlag = 0;
    crashTimerAfterHittingBoundaries = kBoundaryTimerRest;
    // The slider gets the speed first, because SetPlayerSpeed reads it back from there.
    if (engine::Slider* slider = playerSpeedSlider.get())
        slider->setValueWithoutNotify(playerXPosSpeed);
    SetPlayerSpeed();
    engine().system<engine::DebugTuning>().offer(*this, "P_S", playerXPosSpeed, kMinTunedSpeed,
                                                 kMaxTunedSpeed);
}

void PlayerController::SetPlayerSpeed() {
    if (engine::Slider* slider = playerSpeedSlider.get()) playerXPosSpeed = slider->value();
    if (engine::Text* text = playerSpeedText.get())
        text->text = "P_S= " + engine::shortDecimal(playerXPosSpeed);
}

void PlayerController::showPlayerSpeed() {
    engine::Slider* slider = playerSpeedSlider.get();
    if (!slider || slider->value() == playerXPosSpeed) return;
    slider->setValueWithoutNotify(playerXPosSpeed);
    if (engine::Text* text = playerSpeedText.get())
        text->text = "P_S= " + engine::shortDecimal(playerXPosSpeed);
}

void PlayerController::onUpdate() {
    showPlayerSpeed();  // the window's debug panel may have changed it
    if (body()) CheckPlayerPositionAndRotation();
    engine::Engine& e = engine();
    if (auto& sky = e.system<engine::Rendering>().settings.skybox)
        sky->setFloat(engine::Material::kRotation,
                      static_cast<float>(e.time().time) * skyRotationSpd);
}

float PlayerController::nextStepMove() const {
    const engine::GameObject* car = body();
    const UiManager* flow = UiManager::instance.get();
    const GameManager* game = GameManager::instance.get();
    if (!car || (flow && flow->isPlayerCarCrashed) || (game && game->isPlayerReachedFinishLine))
        return 0.0f;
    // The step may overshoot the limit by its margin; the next frame's check puts the car back.
    const float x = car->transform().position().x;
    // At x 4.2 with xPos 0.1 and a limit of 4.25, only 0.05 is left to move.
    return glm::clamp(x + xPos, -xLimit, xLimit) - x;
}

void PlayerController::onLateUpdate() {
    // Every change of `xPos` in this frame has been made: the car is drawn where its next step
    // takes it, so a drag shows in the frame it comes in.
    engine::GameObject* car = body();
    const float step = engine().time().fixedDeltaTime;
    // The step length is a divisor below, so a zero step has to leave here. A move of 0.05 in a
    // step of 1/30 s becomes a velocity of 1.5.
    if (!car || step <= 0.0f) return;
    if (auto* rb = car->getComponent<engine::Rigidbody>())
        rb->velocity = {nextStepMove() / step, 0.0f, 0.0f};
}

void PlayerController::startHint(int side) {
    if (HelpManager* help = HelpManager::instance.get()) startRoutine(help->StartHelp(side));
}

// Needs a body, which onUpdate tests before calling.
void PlayerController::CheckPlayerPositionAndRotation() {
    engine::Transform& t = body()->transform();
    engine::Vec3 p = t.position();
    if (p.x > xLimit) {
        t.setPosition({xLimit, p.y, p.z});
        xPos = 0;
        // helpDirectionFlag holds 1 or 0 while a hint is due for the right or left limit, and -1
        // or -2 once that hint has been shown. Touching the same side again leaves it alone;
        // touching the other side makes that side's hint due.
        if (helpDirectionFlag != -1) helpDirectionFlag = 1;
        if (startHelp) {
            startHint(1);
            directionFlag = 1;
        }
    }
    // Read again because the right-hand check may just have moved the car.
    p = t.position();
    if (p.x < -xLimit) {
        t.setPosition({-xLimit, p.y, p.z});
        xPos = 0;
        if (helpDirectionFlag != -2) helpDirectionFlag = 0;
        if (startHelp) {
            startHint(0);
            directionFlag = 0;
        }
    }
    p = t.position();
    // With a limit of 4.25 the timer is put back to rest while x is between -4.15 and 4.24. Closer
    // to either edge it is left as it is.
    if (p.x > -(xLimit - kLeftTimerMargin) && p.x < xLimit - kRightTimerMargin)
        crashTimerAfterHittingBoundaries = kBoundaryTimerRest;
    // The yaw follows the sideways movement: the quaternion's y is replaced, then normalised.
    engine::Quat q = t.rotation();
    // For small values y is about half the yaw in radians: in the race an xPos of 0.1 gives 0.05,
    // a turn of nearly 6 degrees on an otherwise unrotated car.
    q.y = xPos * (startHelp ? kSweepTurn : kRaceTurn);
    t.setRotation(glm::normalize(q));
}

void PlayerController::onPhysicsStep() {
    const UiManager* flow = UiManager::instance.get();
    if (!body() || (flow && flow->isPlayerCarCrashed)) return;
    if (startHelp) {
        // The sweep accelerates, since xPos itself changes by 0.002 per step. Starting at rest
        // from x -4, the car passes 4.25 on step 91, about three seconds at 1/30 s; the frame
        // check then zeroes xPos and flips the direction.
        if (directionFlag == 1) xPos -= playerHelpXPosSpeed;
        if (directionFlag == 0) xPos += playerHelpXPosSpeed;
    } else {
        const LevelManager* levels = LevelManager::levelManagerInstance.get();
        // Level numbers count from 0, so hints run on numbers 0, 1 and 2.
        if (levels && levels->currentLevelNumber + 1 <= kHintLevels) runDueHint();
    }
    MovePlayerCar();
}

void PlayerController::runDueHint() {
    if (helpDirectionFlag != 0 && helpDirectionFlag != 1) return;
    const int side = helpDirectionFlag;
    helpDirectionFlag = side == 0 ? -2 : -1;
    if (UiManager* flow = UiManager::instance.get()) flow->ShowUserHelp();
    HelpManager* help = HelpManager::instance.get();
    if (!help) return;
    engine::Routine& due = side == 0 ? help->co_0 : help->co_1;
    engine::Routine& other = side == 0 ? help->co_1 : help->co_0;
    stopRoutine(other);
    stopRoutine(due);
    startRoutine(due);
}

void PlayerController::MovePlayerCar() {
    engine::GameObject* car = body();
    engine::Transform& t = car->transform();
    const GameManager* game = GameManager::instance.get();
    if (!game || !game->isPlayerReachedFinishLine) {
        const engine::Vec3 p = t.position();
        const float x =
            glm::clamp(p.x + xPos, -(xLimit + kLimitOvershoot), xLimit + kLimitOvershoot);
        t.setPosition({x, p.y, p.z});
        if (const EmojiManager* emoji = emojiManager.get())
            if (engine::GameObject* holder = emoji->emojidDisplayerTransform.get())
                holder->transform().setLocalEulerAngles(
                    {0.0f, x * (x > 0 ? kHolderTurnRight : kHolderTurnLeft), 0.0f});
        return;
    }
    auto& tweens = engine().system<engine::Tweens>();
    if (tweens.isTweening(*car)) return;
    // The road stops at the line: the car rolls on through the gate at a pace the eye can
    // follow and slows down the road, rather than leaping away in the first frames.
    tweens.moveAxisTo(*car, engine::Axis::Z, t.position().z + kDriveOffDistance, kDriveOffSeconds)
        .ease(engine::Ease::OutQuad);
    engine::Quat q = t.rotation();
    q.y = 0;
    t.setRotation(glm::normalize(q));
}
