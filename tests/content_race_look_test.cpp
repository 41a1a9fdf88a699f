// The look and sound of the real scenes: the fever table, its wiring, the camera and the
// sound manager that outlives the gameplay scene.
#include <gtest/gtest.h>

#include "content/SceneList.h"
#include "content/audio/GameSounds.h"
#include "content/scenes/FeverLook.h"
#include "effects/CameraShake.h"
#include "effects/EmojiManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/FocusBlurFilter.h"
#include "engine/render/RainFilter.h"
#include "flow/SoundManager.h"
#include "race/FeverModeRef.h"
#include "race/FeverModeValues.h"
#include "race/LoadFirst.h"
#include "race/PhysicsStep.h"
#include "race/PlayerController.h"
#include "race/Strings.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Distance of the colour from white, with alpha left out: white gives 0, and (1, 0.5, 0.5) gives
// the root of 0.5, about 0.71.
float tintStrength(const engine::Vec4& c) {
    return glm::length(engine::Vec3(1.0f) - engine::Vec3(c));
}

TEST(RaceLook, TheFeverTableBuildsUpFromTheNormalLookToTheTop) {
    // Not white, so a table that ignored the given light and put plain white in entry 0 would be
    // caught.
    const engine::Vec4 sun{1.0f, 0.96f, 0.88f, 1.0f};
    // With 1 level the single step has to go from both filters off to both on; the larger tables
    // may spread the change out.
    for (std::size_t levels : {1u, 3u, 6u, 9u}) {
        SCOPED_TRACE(levels);
        const auto looks = content::feverLooks(levels, sun);
        // Entry 0 is the normal look and comes on top of the levels: 3 levels give 4 entries,
        // indexed 0 to 3.
        ASSERT_EQ(looks.size(), levels + 1);
        EXPECT_FALSE(looks[0].cameraFilterRain || looks[0].cameraFilterFocus);
        EXPECT_EQ(looks[0].skyboxMaterialTintColor, engine::Vec4(1.0f));
        EXPECT_EQ(looks[0].directionLightColor, sun);
        EXPECT_TRUE(looks[levels].cameraFilterRain && looks[levels].cameraFilterFocus);
        for (std::size_t k = 1; k <= levels; ++k) {
            SCOPED_TRACE(k);
            EXPECT_GT(looks[k].rateovertime_ps2, looks[k - 1].rateovertime_ps2)
                << "denser speed lines";
            // The tyre rate may stay level between neighbours, while the speed lines and the sky
            // tint must grow at each step.
            EXPECT_GE(looks[k].rateovertime_leftTyre, looks[k - 1].rateovertime_leftTyre);
            EXPECT_GT(tintStrength(looks[k].skyboxMaterialTintColor),
                      tintStrength(looks[k - 1].skyboxMaterialTintColor));
            EXPECT_GE(looks[k].cameraFilterRain, looks[k - 1].cameraFilterRain)
                << "once on, it stays on";
            EXPECT_GE(looks[k].cameraFilterFocus, looks[k - 1].cameraFilterFocus);
        }
    }
}

TEST(RaceLook, TheGameHasALookPerEmojiPictureACameraAndMusicThatOutlivesTheRace) {
    engine::Engine e{{.seed = 3, .dataDir = {}, .physicsStep = kPhysicsStepSeconds}};
    content::registerScenes(e.scenes());
    e.scenes().load(0);
    e.applySceneRequests();
    // Sixty frames of 1/60 s let one second of game time pass before the singletons are looked up.
    for (int i = 0; i < 60; ++i) e.runFrame(kFrame);

    ASSERT_TRUE(FeverModeValues::instance && FeverModeRef::instance &&
                EmojiManager::emojiManagerInstance);
    const std::size_t pictures = EmojiManager::emojiManagerInstance->onHitEmojiTexture.size();
    EXPECT_GT(pictures, 0u);
    // One look for each picture plus the normal one, so 6 pictures would need 7 entries.
    EXPECT_EQ(FeverModeValues::instance->values.size(), pictures + 1);
    const FeverModeRef& ref = *FeverModeRef::instance;
    engine::GameObject* camera = e.findWithTag(Strings::cameraTag);
    ASSERT_NE(camera, nullptr);
    // Both sides are pointers, so the reference must be to the very filter on the tagged camera,
    // not to another of the same type.
    EXPECT_EQ(ref.rainEffect.get(), camera->getComponent<engine::RainFilter>());
    EXPECT_EQ(ref.focusEffect.get(), camera->getComponent<engine::FocusBlurFilter>());
    // Needed besides the two comparisons above, which would also pass if both sides were null.
    EXPECT_TRUE(ref.rainEffect && ref.focusEffect && ref.directionLight && ref.skyboxMaterial);
    EXPECT_TRUE(ref.hitEff && ref.hitEffLeft && ref.hitEffRight);
    EXPECT_TRUE(CameraShake::instance);
    // The hit effects ride with the sweeping car.
    const engine::Vec3 car = PlayerController::instance->body()->transform().position();
    EXPECT_NEAR(ref.hitEff->transform().position().x, car.x, 0.05f);
    // Only x is compared: the side effects must lie on either side of the car, at no fixed
    // distance.
    EXPECT_LT(ref.hitEffLeft->transform().position().x, car.x);
    EXPECT_GT(ref.hitEffRight->transform().position().x, car.x);

    ASSERT_TRUE(SoundManager::instance);
    // The plain address is kept so that it can be compared with the instance found after the scene
    // change.
    SoundManager* sounds = SoundManager::instance.get();
    engine::AudioSource& music = *sounds->musicAudio;
    content::musicLoopLater(false).wait();  // nobody hears: ready at once, taken next frame
    e.runFrame(kFrame);
    // Stops the test when no clip has arrived, as the next line reads its name.
    ASSERT_TRUE(music.clip);
    EXPECT_EQ(music.clip->name(), "Bg1");
    EXPECT_TRUE(music.isPlaying());
    // Walks over the addresses of the manager's own fields, so the check below tells whether each
    // of them has been set.
    for (const auto* clip :
         {&sounds->Fx_Hit, &sounds->Fx_Crash, &sounds->Fx_CrashThud, &sounds->Fx_Stamp,
          &sounds->Fx_Perfect, &sounds->Fx_SmallPop, &sounds->Fx_LargePop,
          &sounds->commonButtonSound, &sounds->press, &sounds->release})
        EXPECT_TRUE(*clip);
    // The ten frames that follow last about 0.17 s, and a playhead that stood still through the
    // scene change would fail the strict comparison at the end.
    const double before = music.time();
    e.scenes().load(LoadFirst::kGameplayScene);
    for (int i = 0; i < 10; ++i) e.runFrame(kFrame);
    EXPECT_EQ(SoundManager::instance.get(), sounds);
    EXPECT_GT(music.time(), before);
}

}  // namespace
