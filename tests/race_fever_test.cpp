// The fever look: a change of streak level switches the particles, filters and light at once
// and fades the three colours over a second of game time.
#include <gtest/gtest.h>

#include <memory>

#include "FrameClock.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/FocusBlurFilter.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RainFilter.h"
#include "engine/render/Rendering.h"
#include "race/FeverModeRef.h"
#include "race/FeverModeValues.h"
#include "race/PlayerController.h"
#include "race/Strings.h"

namespace {

using engine::Vec4;

// Builds each value from the level so that a mix-up shows. The rates differ in their tens by
// emitter and in their ones by level: level 2 gives 12, 22, 32 and 42. The colours drop one
// channel by 0.3 a level, to 0.4 at level 2.
FeverModeValue look(float level, bool rain, bool focus) {
    FeverModeValue v;
    v.rateovertime_ps1 = 10 + level;
    v.rateovertime_ps2 = 20 + level;
    v.rateovertime_leftTyre = 30 + level;
    v.rateovertime_rightTyre = 40 + level;
    v.albedo_ps1 = {1, 1 - 0.3f * level, 0, 1};
    v.albedo_ps2 = {0, 1, 1 - 0.3f * level, 1};
    v.skyboxMaterialTintColor = {1 - 0.3f * level, 1, 1, 1};
    v.directionLightColor = {1, 1, 1 - 0.3f * level, 1};
    v.cameraFilterRain = rain;
    v.cameraFilterFocus = focus;
    return v;
}

// A small scene holding just what the fever look touches. The tests change the level through
// values_ and read the results from the emitters, filters, light and materials.
class Fever : public testing::Test {
protected:
    Fever() {
        // The objects are wired up between beginBuild and endBuild, so the references and the
        // table of looks are filled in before the first frame runs.
        e_.beginBuild(0);
        auto& settings = e_.system<engine::Rendering>().settings;
        settings.skybox = std::make_shared<engine::Material>(engine::ShaderKind::Sky);
        // A tint that none of the looks uses, so reaching the normal look requires a real change.
        settings.skybox->setColor(engine::Material::kTint, Vec4(0.5f));
        engine::GameObject& camera = e_.createObject("Camera");
        camera.tag = Strings::cameraTag;
        camera.addComponent<engine::Camera>();
        rain_ = &camera.addComponent<engine::RainFilter>();
        focus_ = &camera.addComponent<engine::FocusBlurFilter>();
        engine::GameObject& player = e_.createObject("PlayerController");
        sun_ = &e_.createObject("Sun").addComponent<engine::Light>(engine::LightType::Directional);
        player.addComponent<PlayerController>().directionLight = sun_;
        // The player is there to hold the light reference; switched off, its own behaviour stays
        // out of the test.
        player.setActive(false);
        engine::GameObject& holder = e_.createObject("FeverMode");
        auto& ref = holder.addComponent<FeverModeRef>();
        for (auto* slot :
             {&ref._particle, &ref.speedParticle, &ref.leftTyre_ps, &ref.rightTyre_ps}) {
            auto& ps = e_.createObject("Particles").addComponent<engine::ParticleSystem>();
            // Each emitter gets a material of its own. With a shared one, fading the motes would
            // recolour the lines too.
            ps.setSharedMaterial(std::make_shared<engine::Material>(engine::ShaderKind::Additive));
            *slot = &ps;
        }
        for (auto* slot : {&ref.hitEff, &ref.hitEffLeft, &ref.hitEffRight})
            *slot = &e_.createObject("Hit");
        ref_ = &ref;
        values_ = &holder.addComponent<FeverModeValues>();
        values_->values = {look(0, false, false), look(1, true, false), look(2, true, true)};
        e_.endBuild();
        frame();
    }
    void frame() { e_.runFrame(test::kFrameSeconds); }
    void run(double seconds) { test::runFor(e_, seconds); }
    Vec4 motes() const { return ref_->material_particle->color; }
    Vec4 lines() const { return ref_->material_speedParticle->color; }
    Vec4 sky() {
        return e_.system<engine::Rendering>().settings.skybox->getColor(engine::Material::kTint);
    }
    void expectColours(const FeverModeValue& v) {
        EXPECT_EQ(motes(), v.albedo_ps1);
        EXPECT_EQ(lines(), v.albedo_ps2);
        EXPECT_EQ(sky(), v.skyboxMaterialTintColor);
    }
    // Covers what must change in the same call as the level. The light's colour belongs here and
    // not with the colours that fade.
    void expectSwitches(const FeverModeValue& v) {
        EXPECT_EQ(ref_->_particle->emission.rateOverTime, v.rateovertime_ps1);
        EXPECT_EQ(ref_->speedParticle->emission.rateOverTime, v.rateovertime_ps2);
        EXPECT_EQ(ref_->leftTyre_ps->emission.rateOverTime, v.rateovertime_leftTyre);
        EXPECT_EQ(ref_->rightTyre_ps->emission.rateOverTime, v.rateovertime_rightTyre);
        EXPECT_EQ(rain_->enabled(), v.cameraFilterRain);
        EXPECT_EQ(focus_->enabled(), v.cameraFilterFocus);
        EXPECT_EQ(sun_->color, v.directionLightColor);
    }

    engine::Engine e_{{.seed = 1, .dataDir = {}, .physicsStep = test::kPhysicsStep}};
    engine::RainFilter* rain_ = nullptr;
    engine::FocusBlurFilter* focus_ = nullptr;
    engine::Light* sun_ = nullptr;
    FeverModeRef* ref_ = nullptr;
    FeverModeValues* values_ = nullptr;
};

TEST_F(Fever, TheSceneSettlesOnTheNormalLookAfterAFifthOfASecond) {
    EXPECT_FALSE(ref_->hitEff->activeSelf());
    EXPECT_FALSE(ref_->hitEffLeft->activeSelf());
    EXPECT_FALSE(ref_->hitEffRight->activeSelf());
    EXPECT_TRUE(rain_->enabled()) << "the scene's own look until then";
    // Just past the fifth of a second after which the references are found and the normal look is
    // applied. The fade then takes a second, so it is done by about 1.2 seconds and is checked at
    // about 1.25.
    run(0.25);
    EXPECT_EQ(ref_->rainEffect.get(), rain_);
    EXPECT_EQ(ref_->focusEffect.get(), focus_);
    EXPECT_EQ(ref_->directionLight.get(), sun_);
    expectSwitches(values_->values[0]);
    run(1.0);
    expectColours(values_->values[0]);
}

TEST_F(Fever, ALevelSwitchesAtOnceAndItsColoursReachTheTargetsInASecond) {
    // Lets the opening look finish its delay and its fade, so that each change below starts from
    // settled colours.
    run(1.5);
    for (int level : {2, 1, 0}) {
        SCOPED_TRACE(level);
        const FeverModeValue& v = values_->values[level];
        const Vec4 skyBefore = sky();
        values_->SetFeverMode(level);
        expectSwitches(v);
        EXPECT_EQ(sky(), skyBefore) << "the colours fade";
        run(0.5);
        // Halfway through, the tint must still be short of its target. After the second half the
        // comparison is exact, so the fade has to end on the target value itself and not merely
        // near it.
        EXPECT_NE(sky(), v.skyboxMaterialTintColor);
        run(0.5);
        expectColours(v);
    }
}

TEST_F(Fever, QuickChangesSettleOnTheLastAndALevelPastTheTableChangesNothing) {
    run(1.5);
    values_->SetFeverMode(2);
    // Interrupts the first fade at 0.3 seconds. Left running, it would end 0.7 seconds after the
    // second change, while the new one still runs, and could pull the colours towards level 2.
    run(0.3);
    values_->SetFeverMode(1);
    run(1.0);
    expectColours(values_->values[1]);
    expectSwitches(values_->values[1]);

    // The table holds levels 0 to 2, so 3 is the first index past its end. The call must leave
    // both the switches and the settled colours of level 1 alone.
    values_->SetFeverMode(3);
    run(1.0);
    expectColours(values_->values[1]);
    expectSwitches(values_->values[1]);
}

TEST_F(Fever, AHeldLevelStaysThroughEveryLaterChange) {
    run(1.5);
    values_->holdFeverMode(2);
    for (int level : {0, 1, 0}) {
        SCOPED_TRACE(level);
        values_->SetFeverMode(level);
        run(1.0);
        expectSwitches(values_->values[2]);
        expectColours(values_->values[2]);
    }
}

}  // namespace
