#include "race/Touchpad.h"

#include "engine/DebugTuning.h"
#include "engine/GameActions.h"
#include "race/PlayerController.h"

void Touchpad::onStart() {
    engine::Engine& e = engine();
    e.time().timeScale = timeScaleValue;
    // The two divisors never reach 0 on the panel; the panel has its own time-scale slider.
    auto& tuning = e.system<engine::DebugTuning>();
    tuning.offer(*this, "pad speed", speed, kMinTunedDivisor, kMaxTunedSpeed);
    tuning.offer(*this, "pad slowDownSpd", slowDownSpd, kMinTunedDivisor, kMaxTunedSlowDown);
}

void Touchpad::onUpdate() {
    // Pointer drags arrive in the input step, before this one: they must still read as dragged
    // for the rest of their frame.
    if (dragFrame_ != engine().time().frameCount) isDragged = false;
    steerByActions();
    PlayerController* player = PlayerController::instance.get();
    if (!player || player->startHelp) return;
    const engine::Time& time = engine().time();
    if (time.realtime <= prevXvalue + kDragHoldOff) return;
    const float step = kDragRate * time.deltaTime / slowDownSpd;
    float x = player->xPos;
    if (x > 0) {
        x -= step;
        if (x <= 0) x = 0;
    } else if (x < 0) {
        x += step;
        if (x >= 0) x = 0;
    }
    player->xPos = x;
}

void Touchpad::steerByActions() {
    const auto& actions = engine().system<engine::GameActions>();
    const int dir = (actions.held(engine::GameAction::SteerRight) ? 1 : 0) -
                    (actions.held(engine::GameAction::SteerLeft) ? 1 : 0);
    if (dir == 0) return;
    engine::PointerEvent drag;
    drag.delta = {static_cast<float>(dir), 0.0f};
    drag.dragging = true;
    OnDrag(drag);
}

void Touchpad::OnDrag(const engine::PointerEvent& event) {
    const engine::Time& time = engine().time();
    prevXvalue = time.realtime;
    isDragged = true;
    dragFrame_ = time.frameCount;
    const float d = event.delta.x;
    horizontalValue = d * speed * time.deltaTime * 60.0f;
    PlayerController* player = PlayerController::instance.get();
    if (!player || player->startHelp) return;
    const engine::GameObject* car = player->body();
    if (!car) return;
    const float x = car->transform().position().x;
    const float step = kDragRate * time.deltaTime / speed;
    if (d > 0) {
        if (x >= player->xLimit) return;
        player->xPos += step;
    } else if (d < 0) {
        if (x <= -player->xLimit) return;
        player->xPos -= step;
    }
}

void Touchpad::OnPointerDown(const engine::PointerEvent&) {
    isPressed = true;
}

void Touchpad::OnPointerUp(const engine::PointerEvent&) {
    isPressed = false;
    horizontalValue = 0;
}

void Touchpad::OnEndDrag(const engine::PointerEvent&) {
    engine::log("EndDrag");
}
