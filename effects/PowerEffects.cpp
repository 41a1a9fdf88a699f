#include "effects/PowerEffects.h"

#include <cmath>
#include <numbers>

#include "engine/tween/Tweens.h"
#include "race/PlayerPowers.h"

void PowerEffects::onUpdate() {
    engine::GameObject* beam = laserBeam.get();
    if (!beam) return;
    const PlayerPowers* powers = PlayerPowers::instance.get();
    const bool on = powers && powers->launch_LazerEffect;
    if (beam->activeSelf() != on) beam->setActive(on);
    if (!on) return;
    const float phase = static_cast<float>(engine().time().time) * kBeamPulsesPerSecond;
    const float thickness = 1.0f + kBeamPulse * std::sin(phase * 2.0f * std::numbers::pi_v<float>);
    beam->transform().localScale = {thickness, thickness, 1.0f};
}

void PowerEffects::FireBullet() {
    engine::GameObject* shot = tracer.get();
    if (!shot) return;
    auto& tweens = engine().system<engine::Tweens>();
    tweens.kill(*shot);
    restTracer();
    shot->transform().setParent(nullptr, true);  // from here on it flies by itself
    shot->setActive(true);
    tweens
        .moveAxisTo(*shot, engine::Axis::Z, shot->transform().position().z + kTracerReach,
                    kTracerSeconds)
        .ease(engine::Ease::Linear)
        .onComplete([this] { restTracer(); });
}

void PowerEffects::restTracer() {
    engine::GameObject* shot = tracer.get();
    if (!shot) return;
    shot->setActive(false);
    shot->transform().setParent(&transform(), false);
    shot->transform().localPosition = tracerRest;
}
