#pragma once
#include <memory>

#include "engine/Engine.h"

namespace engine {
class FocusBlurFilter;
class Light;
class Material;
class ParticleSystem;
class RainFilter;
}  // namespace engine

// What the fever look changes: the scene's particle systems and their materials, the sky, the
// sun and the camera filters, and the hit effects the collisions replay.
class FeverModeRef : public engine::Component {
public:
    static constexpr float kSettleSeconds =
        0.2f;  // the scene's sky, sun and camera are in place by then

    engine::Ref<engine::ParticleSystem> _particle;      // ambient particles
    engine::Ref<engine::ParticleSystem> speedParticle;  // speed lines
    engine::Ref<engine::ParticleSystem> leftTyre_ps;
    engine::Ref<engine::ParticleSystem> rightTyre_ps;
    std::shared_ptr<engine::Material> skyboxMaterial;
    engine::Ref<engine::RainFilter> rainEffect;
    engine::Ref<engine::FocusBlurFilter> focusEffect;
    static inline engine::Ref<FeverModeRef> instance;
    // The systems whose emission the look sets.
    engine::Ref<engine::ParticleSystem> emsn_particle;
    engine::Ref<engine::ParticleSystem> emsn_speedParticle;
    engine::Ref<engine::ParticleSystem> emsn_leftTyre_ps;
    engine::Ref<engine::ParticleSystem> emsn_rightTyre_ps;
    std::shared_ptr<engine::Material> material_particle;
    std::shared_ptr<engine::Material> material_speedParticle;
    engine::Ref<engine::Light> directionLight;
    engine::Ref<engine::GameObject> hitEff;  // in front of the player's car
    engine::Ref<engine::GameObject> hitEffLeft;
    engine::Ref<engine::GameObject> hitEffRight;

protected:
    void onCreate() override;
    void onStart() override;

private:
    engine::Routine settle();
};
