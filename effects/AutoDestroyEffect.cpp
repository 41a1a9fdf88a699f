#include "effects/AutoDestroyEffect.h"

#include "engine/render/ParticleSystem.h"

void AutoDestroyEffect::onEnable() {
    startRoutine(CheckIfAlive());
}

bool AutoDestroyEffect::effectAlive() const {
    // An object without a system of its own has nothing left to show.
    const auto* particles = gameObject().getComponent<engine::ParticleSystem>();
    return particles && particles->isAlive(true);
}

engine::Routine AutoDestroyEffect::CheckIfAlive() {
    do {
        co_await engine::waitSeconds(kCheckSeconds);
    } while (effectAlive());
    if (OnlyDeactivate)
        gameObject().setActive(false);
    else
        engine().destroy(gameObject());
}
