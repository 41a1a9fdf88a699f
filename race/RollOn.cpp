/*
 * Drives a struck car from the throw to its return. activate fits a parabola and raises rollFlag;
 * onUpdate then calls fly each frame until a landing or a height limit calls wreck, which shows
 * the two effects and schedules DeactiveVehicle. The effects outlast the flight: onUpdate goes on
 * drifting them and hides them by the time kept in burstAt_.
 */
#include "race/RollOn.h"

#include <cmath>

#include "effects/CameraShake.h"
#include "engine/physics/Rigidbody.h"
#include "flow/SoundManager.h"
#include "platform/Haptics.h"
#include "race/OpponentController.h"
#include "race/Touchpad.h"

namespace {

engine::GameObject* shown(const engine::Ref<engine::GameObject>& o) {
    engine::GameObject* g = o.get();
    return g && g->activeSelf() ? g : nullptr;
}

void shake() {
    if (CameraShake* camera = CameraShake::instance.get()) camera->ShakeOnHittingOppCar();
}

}  // namespace

void RollOn::onCreate() {
    registerMethod("DeactiveVehicle", [this] { DeactiveVehicle(); });
}

void RollOn::onStart() {
    if (const engine::GameObject* b = body.get()) actualAngles = b->transform().localEulerAngles();
    rollFlag = false;
    speedX = speedY = kRestSpeed;
    isInAir = bounceCount = 0;
    engine::Transform& root = transform();
    const engine::Vec3 at = root.position();
    // With the root at the origin for a moment, the shadow's world position is its offset from the
    // car; DeactiveVehicle adds that offset to the car's new position.
    root.setPosition(engine::Vec3(0.0f));
    if (const engine::GameObject* s = shadow.get()) shadowOrgPosition = s->transform().position();
    root.setPosition(at);

    engine::Engine& e = engine();
    auto spare = [&](const engine::ObjectTemplate& t) -> engine::GameObject* {
        if (!t) return nullptr;
        engine::GameObject& o = e.instantiate(t, at);
        o.setActive(false);
        return &o;
    };
    exp = spare(explosion);
    crashBox = spare(crashBoxesPrefab);
}

void RollOn::onDestroy() {
    // The effects were made without a parent, so they don't go with the car and are destroyed
    // here.
    for (const auto* effect : {&exp, &crashBox})
        if (engine::GameObject* o = effect->get()) engine().destroy(*o);
}

// speedX must not be 0, or the three points share one x and the division below fails. A throw at
// 0.2 peaks 25 * 0.2 = 5 units to the side and 25 * 0.1 = 2.5 up, and is back at its starting
// height 10 units out; a throw at -0.2 mirrors this.
void RollOn::activate() {
    speedY = kThrowSpeedY;
    const engine::Vec3 p = transform().position();
    x1 = p.x;
    y1 = p.y;
    x2 = p.x + kArcHalfSteps * speedX;
    y2 = p.y + kArcHalfSteps * speedY;
    x3 = p.x + 2.0f * kArcHalfSteps * speedX;
    y3 = p.y;
    // The one parabola through the three points, in Lagrange form.
    const double denom = double(x1 - x2) * (x1 - x3) * (x2 - x3);
    A = static_cast<float>((x3 * (y2 - y1) + x2 * (y1 - y3) + x1 * (y3 - y2)) / denom);
    B = static_cast<float>(
        (double(x3) * x3 * (y1 - y2) + double(x2) * x2 * (y3 - y1) + double(x1) * x1 * (y2 - y3)) /
        denom);
    C = static_cast<float>((double(x2) * x3 * (x2 - x3) * y1 + double(x3) * x1 * (x3 - x1) * y2 +
                            double(x1) * x2 * (x1 - x2) * y3) /
                           denom);
    xOfArrow = x1;
    isInAir = 0;
    rollFlag = true;
}

void RollOn::onUpdate() {
    const float step = OpponentController::opponentCurrentSpeed;
    if (rollFlag) fly(engine().time().deltaTime);
    if (engine::GameObject* blast = shown(exp)) {
        engine::Vec3 p = blast->transform().position();
        p.z -= step;
        blast->transform().setPosition(p);
    }
    // After a wreck at 20 s the explosion drifts at once, the boxes also drift from 20.3 s, and
    // both are hidden at 24 s.
    if (shown(crashBox) && engine().time().time >= burstAt_ + kCrashCubesLag) TakeBackCrashCubes();
    if (engine().time().time >= burstAt_ + kBurstSeconds)
        for (const auto* effect : {&exp, &crashBox})
            if (engine::GameObject* o = shown(*effect)) o->setActive(false);
}

void RollOn::fly(float dt) {
    engine::Transform& root = transform();
    const engine::Vec3 at = root.position();
    // Height follows from sideways position, not from time: at 60 frames a second a throw of 0.2
    // moves 0.2 a frame and crosses its 10 units in about 50 frames.
    const float x = at.x + speedX * dt * kFrameRate;
    const float y = A * x * x + B * x + C;
    xOfArrow = x;
    yOfArrow = y;
    root.setPosition({x, y, at.z + 2.0f * OpponentController::opponentCurrentSpeed});

    // The shadow shrinks as the car rises: scale 1 at y -5, 0.5 at y -1.5. Below y -8.5 it passes
    // kMaxShadowScale, which ends the flight.
    const float s = (y + 5.0f) / -7.0f + 1.0f;
    if (engine::GameObject* sh = shadow.get()) {
        sh->transform().setPosition({x, kShadowY, root.position().z});
        sh->transform().localScale = engine::Vec3(s);
    }
    if (engine::GameObject* b = body.get()) {
        const engine::Quat q = root.rotation();
        b->transform().rotate({q.x, q.y, q.z - kRollPerUnit * (x - prevPosition.x)},
                              engine::Space::Self);
    }
    // A car thrown from y -5 starts below kAirborneY, so a landing only counts once it has been
    // above that height. Without the flag the first frame would already be a landing.
    if (y > kAirborneY && isInAir == 0) isInAir = 1;
    if (y < kAirborneY && isInAir == 1) {
        isInAir = 0;
        ++bounceCount;
        if (const Touchpad* pad = Touchpad::instance.get())
            engine().time().timeScale = pad->timeScaleValue;
        speedX *= kLandingSpeedX;
        speedY *= kLandingSpeedY;
        // The size counts, not the sign, so throws to the left thud too: 0.2 * 0.8 = 0.16 is above
        // 0.09.
        if (std::abs(speedX) > kThudSpeed)
            if (const SoundManager* sound = SoundManager::instance.get())
                SoundManager::PlaySfx(sound->Fx_CrashThud);
    }
    if (s > kMaxShadowScale || bounceCount > 0 || (y > kHighY && isInAir == 1)) wreck();
    prevPosition = root.position();
}

void RollOn::wreck() {
    // Ends the flight first, so one throw gives one wreck.
    rollFlag = false;
    const engine::Vec3 at = transform().position();
    burstAt_ = engine().time().time;
    if (engine::GameObject* blast = exp.get()) {
        blast->transform().setPosition(at);
        blast->transform().localRotation = engine::Quat(1, 0, 0, 0);
        blast->setActive(false);  // shown again, the effect replays from its start
        blast->setActive(true);
    }
    if (engine::GameObject* burst = crashBox.get()) {
        burst->transform().setPosition(at + engine::Vec3(0.0f, kBurstLift, 0.0f));
        burst->transform().localRotation = engine::Quat(1, 0, 0, 0);
        burst->setActive(true);
        if (auto* rb = burst->getComponent<engine::Rigidbody>()) {
            // The same body is used for every wreck; speed left from the last burst would add to
            // the new impulse.
            rb->velocity = engine::Vec3(0.0f);
            rb->addImpulse(engine::Vec3(kBurstImpulse));
        }
    }
    shake();
    platform::Haptics::current().light();
    invoke("DeactiveVehicle", kDeactivateDelay);
    bounceCount = 0;
}

void RollOn::DeactiveVehicle() {
    engine::Transform& root = transform();
    engine::Vec3 p = root.position();
    // A car wrecked at z 40 goes to z -40.
    p.z = -p.z;
    root.setPosition(p);
    if (engine::GameObject* b = body.get()) {
        b->transform().setLocalEulerAngles(actualAngles);
        b->name = "deaddddd";
    }
    if (engine::GameObject* sh = shadow.get()) {
        sh->transform().localScale = engine::Vec3(1.0f);
        // Placed after the root has moved, since the offset counts from the car's new position.
        sh->transform().setPosition(root.position() + shadowOrgPosition);
    }
}

void RollOn::TakeBackCrashCubes() {
    if (engine::GameObject* burst = shown(crashBox)) {
        engine::Vec3 p = burst->transform().position();
        p.z -= OpponentController::opponentCurrentSpeed;
        burst->transform().setPosition(p);
    }
}
