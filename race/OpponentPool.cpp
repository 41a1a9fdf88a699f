#include "race/OpponentPool.h"

#include "engine/TextFormat.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/UiManager.h"
#include "race/CarType.h"
#include "race/HitVolumes.h"
#include "race/Links.h"
#include "race/PauseController.h"
#include "race/PhysicsStep.h"
#include "race/PlayerController.h"
#include "race/Vehicle.h"

bool OpponentPool::paused() const {
    const PauseController* pause = PauseController::instance.get();
    return pause && pause->pauseOpponentCar;
}

void OpponentPool::hookUpSpeedSlider() {
    if (engine::Slider* slider = opponentSpeedSlider.get()) {
        slider->setValueWithoutNotify(opponentSpeed);
        slider->onValueChanged.addListener([this](float) { SetOppSpeed(); });
    }
}

void OpponentPool::SetOppSpeed() {
    if (engine::Slider* slider = opponentSpeedSlider.get()) opponentSpeed = slider->value();
    if (engine::Text* text = opponentSpeedText.get())
        text->text = "O_S= " + engine::shortDecimal(opponentSpeed);
}

float OpponentPool::nextStepDistance() {
    actualCurrSpeed = minVelocity + opponentSpeed;
    return distancePerStep(actualCurrSpeed, engine().time().fixedDeltaTime);
}

void OpponentPool::SetOppCarTypeWithRespectToThePlayer() {
    for (auto& slot : opponents) {
        Vehicle* v = slot.get();
        engine::GameObject* body = v ? v->body.get() : nullptr;
        if (!body) continue;
        const Links* links = body->getComponent<Links>();
        const CarType* type = body->getComponent<CarType>();
        if (!links || !type) continue;
        v->vehicleType = type->carType;
        engine::GameObject* actual = links->actualBody.get();
        engine::MeshRenderer* renderer =
            actual ? actual->getComponent<engine::MeshRenderer>() : nullptr;
        if (!renderer) continue;
        prepareMarker(*links);
        if (type->carType > PlayerController::playerCarTypeNumber) {
            v->isHittable = false;
            paintMark(*links, *renderer, false);
        } else if (!v->isHittable) {
            v->isHittable = true;
            paintMark(*links, *renderer, true);
        }
        fitHitVolume(*body, v->isHittable);
    }
}

void OpponentPool::onUpdate() {
    if (!paused()) CheckOpponentCarPositions();
}

void OpponentPool::CheckOpponentCarPositions() {
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        Vehicle* v = opponents[i].get();
        engine::GameObject* body = v ? v->body.get() : nullptr;
        if (!body) continue;
        if (body->transform().position().z >= -v->bounds.size().z) continue;
        if (v->isHitted) {
            UiManager::opponentMiss = false;
            UiManager::oppmissTime = 0;
        } else {
            const Miss miss = missBy(*v);
            if (miss.breaksCombo)
                if (UiManager* flow = UiManager::instance.get()) flow->countHit = 0;
            if (miss.raisesMissFlag) UiManager::opponentMiss = true;
        }
        v->isHitted = false;
        SetOpponentCarPosition(static_cast<int>(i), true);
    }
}
