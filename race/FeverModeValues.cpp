#include "race/FeverModeValues.h"

#include "engine/render/FocusBlurFilter.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RainFilter.h"
#include "engine/render/Rendering.h"
#include "engine/tween/Tweens.h"
#include "flow/PlayerSettings.h"
#include "race/FeverModeRef.h"

namespace {
// An effect the scene lacks is skipped, so a partly equipped scene still gets the rest of the
// look.
void setRate(const engine::Ref<engine::ParticleSystem>& emission, float rate) {
    if (engine::ParticleSystem* ps = emission.get()) ps->emission.rateOverTime = rate;
}
template <class Filter>
void setFilter(const engine::Ref<Filter>& filter, bool on) {
    if (Filter* f = filter.get()) f->setEnabled(on);
}
}  // namespace

void FeverModeValues::holdFeverMode(int index) {
    heldLevel_ = index;
    SetFeverMode(index);
}

void FeverModeValues::SetFeverMode(int index) {
    if (heldLevel_ >= 0) index = heldLevel_;
    FeverModeRef* ref = FeverModeRef::instance.get();
    if (index < 0 || index >= static_cast<int>(values.size()) || !ref) return;
    const FeverModeValue& v = values[index];
    shownIndex_ = index;
    // Reduced motion keeps the look's colours, without what moves or smears the picture.
    shownReduced_ = playerSettings().reduceMotion;
    setRate(ref->emsn_particle, v.rateovertime_ps1);
    ColorUpdated_Spdparticle(index, kColorFadeSeconds);
    setRate(ref->emsn_speedParticle, shownReduced_ ? 0.0f : v.rateovertime_ps2);
    setRate(ref->emsn_leftTyre_ps, v.rateovertime_leftTyre);
    setRate(ref->emsn_rightTyre_ps, v.rateovertime_rightTyre);
    ColorUpdated_Particle(index, kColorFadeSeconds);
    ColorUpdated_SkyBox(index, kColorFadeSeconds);
    setFilter(ref->rainEffect, v.cameraFilterRain && !shownReduced_);
    setFilter(ref->focusEffect, v.cameraFilterFocus && !shownReduced_);
    if (engine::Light* sun = ref->directionLight.get()) sun->color = v.directionLightColor;
}

void FeverModeValues::onUpdate() {
    if (playerSettings().reduceMotion != shownReduced_) SetFeverMode(shownIndex_);
}

// The fade starts from the material's colour at this moment, not from the previous record's, so a
// change made halfway through another fade begins without a jump.
void FeverModeValues::ColorUpdated_Spdparticle(int index, float dur) {
    const FeverModeRef* ref = FeverModeRef::instance.get();
    if (engine::ParticleSystem* lines = ref ? ref->speedParticle.get() : nullptr;
        lines && ref->material_speedParticle)
        fade(lines->gameObject(), ref->material_speedParticle->color, values[index].albedo_ps2, dur,
             [this](const engine::Vec4& c) { OnColorUpdated_Spdparticle(c); });
}

void FeverModeValues::ColorUpdated_Particle(int index, float dur) {
    const FeverModeRef* ref = FeverModeRef::instance.get();
    if (engine::ParticleSystem* ambient = ref ? ref->_particle.get() : nullptr;
        ambient && ref->material_particle)
        fade(ambient->gameObject(), ref->material_particle->color, values[index].albedo_ps1, dur,
             [this](const engine::Vec4& c) { OnColorUpdated_Particle(c); });
}

// The start colour comes from the rendering settings, while the steps write to FeverModeRef's
// skyboxMaterial, which settle() fills from that same setting. The sky has no object of its own,
// so the fade is attached to this component's object.
void FeverModeValues::ColorUpdated_SkyBox(int index, float dur) {
    if (const auto& sky = engine().system<engine::Rendering>().settings.skybox)
        fade(gameObject(), sky->getColor(engine::Material::kTint),
             values[index].skyboxMaterialTintColor, dur,
             [this](const engine::Vec4& c) { OnColorUpdated_skyBox(c); });
}

// Each fade runs to its end beside any still running from an earlier change, so the colours
// settle on the targets of the change made last.
void FeverModeValues::fade(engine::GameObject& on, const engine::Vec4& from, const engine::Vec4& to,
                           float dur, std::function<void(const engine::Vec4&)> write) {
    engine().system<engine::Tweens>().color(on, from, to, dur, std::move(write));
}

// The instance is looked up again on every step, so a step that arrives when the reference or its
// material is gone writes nothing.
void FeverModeValues::OnColorUpdated_Spdparticle(const engine::Vec4& color) {
    if (const FeverModeRef* ref = FeverModeRef::instance.get(); ref && ref->material_speedParticle)
        ref->material_speedParticle->color = color;
}

void FeverModeValues::OnColorUpdated_Particle(const engine::Vec4& color) {
    if (const FeverModeRef* ref = FeverModeRef::instance.get(); ref && ref->material_particle)
        ref->material_particle->color = color;
}

void FeverModeValues::OnColorUpdated_skyBox(const engine::Vec4& color) {
    if (const FeverModeRef* ref = FeverModeRef::instance.get(); ref && ref->skyboxMaterial)
        ref->skyboxMaterial->setColor(engine::Material::kTint, color);
}
