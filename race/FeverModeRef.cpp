/*
 * Collects in one place the scene objects that a change of look touches. Creation publishes the
 * instance, hides the hit effects and takes the particle systems with their materials. A routine
 * begun at start then waits for the rest of the scene, picks up sun, sky and camera filters, and
 * applies the normal look.
 */
#include "race/FeverModeRef.h"

#include "engine/render/FocusBlurFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RainFilter.h"
#include "engine/render/Rendering.h"
#include "race/FeverModeValues.h"
#include "race/PlayerController.h"
#include "race/Strings.h"

namespace {
// The system's own material, shared from here on with whoever fades its colour.
std::shared_ptr<engine::Material> ownMaterial(engine::ParticleSystem* ps) {
    if (!ps) return nullptr;
    // Called for its effect, with the result dropped: it has to come before sharedMaterial() so
    // that the system's own material is returned.
    ps->material();
    return ps->sharedMaterial();
}
}  // namespace

void FeverModeRef::onCreate() {
    instance = this;
    for (engine::GameObject* effect : {hitEff.get(), hitEffLeft.get(), hitEffRight.get()})
        if (effect) effect->setActive(false);
    emsn_particle = _particle;
    emsn_speedParticle = speedParticle;
    emsn_leftTyre_ps = leftTyre_ps;
    emsn_rightTyre_ps = rightTyre_ps;
    material_particle = ownMaterial(_particle.get());
    material_speedParticle = ownMaterial(speedParticle.get());
}

void FeverModeRef::onStart() {
    startRoutine(settle());
}

engine::Routine FeverModeRef::settle() {
    co_await engine::waitSeconds(kSettleSeconds);
    engine::Engine& e = engine();
    if (const PlayerController* player = PlayerController::instance.get())
        directionLight = player->directionLight;
    skyboxMaterial = e.system<engine::Rendering>().settings.skybox;
    if (engine::GameObject* camera = e.findWithTag(Strings::cameraTag)) {
        rainEffect = camera->getComponent<engine::RainFilter>();
        focusEffect = camera->getComponent<engine::FocusBlurFilter>();
    }
    // Comes last because SetFeverMode works through the references filled in above and skips those
    // still empty.
    if (FeverModeValues* values = FeverModeValues::instance.get()) values->SetFeverMode(0);
}
