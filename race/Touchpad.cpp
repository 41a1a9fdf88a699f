/*
 * Turns drags, held keys and controller actions into sideways movement of the car by writing the
 * player's `xPos`. Pointer events and synthetic drags from steerByActions both end in OnDrag,
 * which changes `xPos` directly in pad mode or moves `followX` in follow mode. The frame update
 * then either sets `xPos` from the gap to `followX` or, once drags have stopped, lets it shrink to
 * zero. Before the race starts, drags are recorded but steer nothing.
 */
#include "race/Touchpad.h"

#include "engine/DebugTuning.h"
#include "engine/GameActions.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "race/PlayerController.h"
#include "race/Strings.h"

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
    // Runs before the mode split, so a held key refreshes the drag time and target that the code
    // below reads in this same frame.
    steerByActions();
    PlayerController* player = PlayerController::instance.get();
    if (!player) return;
    const engine::GameObject* car = player->body();
    if (steering == Steering::follow && car) {
        if (player->startHelp)
            followX = car->transform().position().x;  // the race starts from where the car is
        else
            follow(*player, *car);
        return;
    }
    if (player->startHelp) return;
    const engine::Time& time = engine().time();
    if (time.realtime <= prevXvalue + kDragHoldOff) return;
    // A larger slowDownSpd makes the decay slower: at 10 and a deltaTime of 1/60 s, `xPos` loses
    // 0.0009 a frame.
    const float step = kDragRate * time.deltaTime / slowDownSpd;
    float x = player->xPos;
    if (x > 0) {
        x -= step;
        // Stopping at exactly 0 keeps a step larger than the remainder from swinging `xPos` back
        // and forth across zero.
        if (x <= 0) x = 0;
    } else if (x < 0) {
        x += step;
        if (x >= 0) x = 0;
    }
    player->xPos = x;
}

void Touchpad::follow(PlayerController& player, const engine::GameObject& car) {
    // The limit drops to 4 when the race starts: the target keeps within the one in force.
    const float target = glm::clamp(followX, -player.xLimit, player.xLimit);
    // With the target at 2 and the car at 0.5 the gap is 1.5, so `xPos` becomes 0.6; a gap of 0.2
    // is passed on whole.
    player.xPos =
        glm::clamp(target - car.transform().position().x, -kFollowMaxStep, kFollowMaxStep);
}

float Touchpad::pixelsPerUnitAt(const engine::Vec3& place) const {
    const engine::GameObject* eye = engine().findWithTag(Strings::cameraTag);
    const engine::Camera* camera = eye ? eye->getComponentInChildren<engine::Camera>() : nullptr;
    const engine::Vec2 screen = engine().system<engine::UiSystem>().screenSize();
    // Zero tells OnDrag to leave `followX` alone, and the size check also keeps the aspect
    // division valid.
    if (!camera || screen.x <= 0 || screen.y <= 0) return 0.0f;
    const float aspect = screen.x / screen.y;
    const float across = camera->worldToViewport(place + engine::Vec3(1, 0, 0), aspect).x -
                         camera->worldToViewport(place, aspect).x;
    // The viewport difference is a fraction of the width: 0.05 on a 1000-pixel screen is 50 pixels
    // per unit.
    return across * screen.x;
}

void Touchpad::steerByActions() {
    const auto& actions = engine().system<engine::GameActions>();
    const int dir = (actions.held(engine::GameAction::SteerRight) ? 1 : 0) -
                    (actions.held(engine::GameAction::SteerLeft) ? 1 : 0);
    // Left and right held together cancel out, and no drag is sent, so the movement can die away.
    if (dir == 0) return;
    // The pad counts only the sign; following, a held key drags at a steady pace.
    engine::Engine& e = engine();
    // Following on a 1200-pixel screen, a 1/60 s frame gives about 16.7 pixels.
    const float pixels = steering == Steering::pad
                             ? 1.0f
                             : e.system<engine::UiSystem>().screenSize().x *
                                   e.time().unscaledDeltaTime / kKeyCrossSeconds;
    engine::PointerEvent drag;
    drag.delta = {static_cast<float>(dir) * pixels, 0.0f};
    drag.dragging = true;
    OnDrag(drag);
}

void Touchpad::OnDrag(const engine::PointerEvent& event) {
    const engine::Time& time = engine().time();
    // Stamped before the early returns, so a drag that cannot steer still counts as one.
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
    if (steering == Steering::follow) {
        const float perUnit = pixelsPerUnitAt(car->transform().position());
        if (perUnit > 0)
            followX = glm::clamp(followX + d / perUnit, -player->xLimit, player->xLimit);
        return;
    }
    // Here `speed` divides: raising it from 1 to 2 halves the push.
    const float step = kDragRate * time.deltaTime / speed;
    if (d > 0) {
        // The limit tests the car's position, not `xPos`, and blocks only outward pushes, so a car
        // at the edge can still steer back.
        if (x >= player->xLimit) return;
        player->xPos += step;
    } else if (d < 0) {
        if (x <= -player->xLimit) return;
        player->xPos -= step;
    }
}

void Touchpad::OnPointerDown(const engine::PointerEvent&) {
    isPressed = true;
    // Following: a new touch takes the car from where it is.
    if (const PlayerController* player = PlayerController::instance.get())
        if (const engine::GameObject* car = player->body())
            if (steering == Steering::follow) followX = car->transform().position().x;
}

void Touchpad::OnPointerUp(const engine::PointerEvent&) {
    isPressed = false;
    horizontalValue = 0;
}

void Touchpad::OnEndDrag(const engine::PointerEvent&) {
    engine::log("EndDrag");
}
