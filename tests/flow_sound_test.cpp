// The sound manager: one copy across scene loads, the music's fades, the stored switches and
// the gate on every effect request.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "FrameClock.h"
#include "TempDir.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "flow/SoundManager.h"

namespace {

using Clip = std::shared_ptr<const engine::AudioClip>;

// A constant level will do, as the tests look at clips, times and volumes, never at samples. The
// 10 s loop outlasts each stretch of play here, and the 0.2 s click is still sounding when checked
// in the same frame.
Clip tone(const char* name, float seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * engine::AudioClip::kSampleRate), 0.25f);
    return std::make_shared<const engine::AudioClip>(engine::AudioClip::fromFloats(name, 1, s));
}

// Two scenes that each hold a manager with a music loop and two extra sources.
class Sound : public testing::Test {
protected:
    void SetUp() override { restart(); }

    // Plays the part of closing and reopening the program: a new engine on the same directory, so
    // only what was stored in the preferences carries over.
    void restart() {
        // The old engine goes first, so that two never share the directory or the static
        // SoundManager::instance.
        e_.reset();
        engine::Engine::Config config;
        config.dataDir = dir_.path();
        config.physicsStep = test::kPhysicsStep;
        e_ = std::make_unique<engine::Engine>(config);
        for (const char* scene : {"First", "Second"})
            e_->scenes().add(scene, [this](engine::Engine& e) {
                engine::GameObject& o = e.createObject("SoundManager");
                auto& sounds = o.addComponent<SoundManager>();
                sounds.Bg1 = music_;
                // Looked at when the scene is built, not when it is registered, so a test can set
                // pending_ and call restart() to get a manager whose music is not ready.
                if (pending_.valid()) {
                    sounds.Bg1 = nullptr;
                    sounds.Bg1Pending = pending_;
                }
                sounds.commonButtonSound = click_;
                // The sources must not play by themselves, or the tests could not tell an effect
                // request from a start.
                for (auto* slot : {&sounds.coneAudioSource, &sounds.coneAudioSource2}) {
                    auto& source = e.createObject("Cone").addComponent<engine::AudioSource>();
                    source.playOnAwake = false;
                    *slot = &source;
                }
            });
        e_->scenes().load("First");
        e_->applySceneRequests();
        // One frame lets the manager start, so sounds() and music() are valid from here on.
        frames(1);
    }
    // The request is left to the frame loop to carry out, hence no applySceneRequests() here. The
    // second frame lets a surplus manager go.
    void load(const char* scene) {
        e_->scenes().load(scene);
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e_->runFrame(test::kFrameSeconds);
    }
    // Needs a living manager, which restart() provides.
    SoundManager& sounds() { return *SoundManager::instance.get(); }
    engine::AudioSource& music() { return *sounds().musicAudio.get(); }

    // Declared before e_, so the engine is destroyed while its directory still exists.
    test::TempDir dir_;
    Clip music_ = tone("Bg1", 10.0f);
    Clip click_ = tone("click", 0.2f);
    // Shared, because each scene that is built takes its own copy of the future.
    std::shared_future<Clip> pending_;  // a music loop still being made, when set
    std::unique_ptr<engine::Engine> e_;
};

TEST_F(Sound, ASecondManagerRemovesItselfAndTheMusicRunsOn) {
    SoundManager* first = &sounds();
    EXPECT_EQ(music().clip, music_);
    EXPECT_TRUE(music().loop);
    frames(30);
    const double before = music().time();
    ASSERT_GT(before, 0.4);

    sounds().fadeOutSound = true;  // as under the rewarded video
    frames(10);
    load("Second");
    EXPECT_EQ(SoundManager::instance.get(), first);
    int managers = 0;
    for (const auto& o : e_->objects())
        if (!o->isDestroyed() && o->getComponent<SoundManager>()) ++managers;
    EXPECT_EQ(managers, 1);
    EXPECT_GT(music().time(), before) << "the loop went on, it did not start again";
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), SoundManager::kMusicLevel)
        << "a load snaps it back";
}

TEST_F(Sound, MusicFadesToSilenceAndBackToItsLevelWhileTheLoopPlays) {
    EXPECT_FALSE(SoundManager::IsMusicOff()) << "a fresh install has music on";
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.65f);

    sounds().ToggleMusic();
    // 30 frames at 0.01 take 0.65 down to 0.35.
    frames(30);
    EXPECT_NEAR(SoundManager::MusicVolume(), 0.35f, 1e-4f) << "0.01 per frame";
    // Turned on again mid-fade: it rises from where it stood.
    sounds().ToggleMusic();
    frames(1);
    EXPECT_NEAR(SoundManager::MusicVolume(), 0.36f, 1e-4f);

    sounds().ToggleMusic();
    // From 0.36 it takes some 32 steps to get below 0.05, where the fade jumps to 0; 40 frames
    // leave room.
    frames(40);
    EXPECT_EQ(SoundManager::MusicVolume(), 0.0f) << "below 0.05 it ends exactly at 0";
    EXPECT_TRUE(music().isPlaying());
    sounds().ToggleMusic();
    // The way up is 65 steps. The 15 frames to spare show that it stops exactly at the level and
    // does not overshoot.
    frames(80);
    EXPECT_EQ(SoundManager::MusicVolume(), 0.65f);
}

// The loop made elsewhere arrives late: the source is silent until then and the switch and the
// fades have gone on meanwhile, so it starts at the volume they left.
TEST_F(Sound, MusicMadeInTheBackgroundStartsWhenItIsReady) {
    std::promise<Clip> made;
    pending_ = made.get_future().share();
    // SetUp has already built an engine with the clip at hand, so it is built anew to take the
    // pending one.
    restart();
    frames(5);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_FLOAT_EQ(music().volume, SoundManager::kMusicLevel);
    sounds().ToggleMusic();
    // More than the 65 steps down to 0, all of them with no clip in the source.
    frames(80);
    made.set_value(music_);
    // The manager notices the finished clip in the next frame.
    frames(1);
    EXPECT_EQ(sounds().Bg1, music_);
    EXPECT_EQ(music().clip, music_);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().volume, 0.0f);
    // Silent music still moves on, so time() shows that the loop is really running.
    frames(30);
    EXPECT_GT(music().time(), 0.4);
}

TEST_F(Sound, SwitchesToggleAndPersistAcrossARestart) {
    // The default of -1 can be told from both stored values, so it proves that the key is absent.
    EXPECT_EQ(e_->prefs().getInt("MusicPreference", -1), -1) << "only the toggles write";
    sounds().ToggleMusic();
    sounds().ToggleSound();
    EXPECT_TRUE(SoundManager::IsMusicOff());
    EXPECT_TRUE(SoundManager::IsSoundOff());
    EXPECT_EQ(SoundManager::SoundVolume(), 0.0f);

    restart();
    EXPECT_TRUE(SoundManager::IsMusicOff());
    EXPECT_TRUE(SoundManager::IsSoundOff());
    // Asked with default 1, so a 0 can only come from the store.
    EXPECT_EQ(e_->prefs().getInt("MusicPreference", 1), 0);
    EXPECT_EQ(e_->prefs().getInt("SoundPreference", 1), 0);
    // Only one frame has run since the restart, so the stored switch sets the volume directly,
    // with no fade. The same holds for 0.65 at the end.
    EXPECT_EQ(SoundManager::MusicVolume(), 0.0f);
    EXPECT_EQ(SoundManager::SoundVolume(), 0.0f);
    EXPECT_TRUE(music().isPlaying()) << "music off is silence, the loop still plays";

    sounds().ToggleMusic();
    sounds().ToggleSound();
    restart();
    EXPECT_FALSE(SoundManager::IsMusicOff());
    EXPECT_FALSE(SoundManager::IsSoundOff());
    EXPECT_EQ(SoundManager::SoundVolume(), 1.0f);
    EXPECT_EQ(SoundManager::MusicVolume(), 0.65f);
}

TEST_F(Sound, TheSoundSwitchGatesEveryEffectRequest) {
    // The four ways to ask for an effect; each must respect the switch by itself.
    const std::vector<std::function<void()>> requests = {
        [this] { SoundManager::PlaySfx(click_); },
        [this] { SoundManager::PlaySfx(click_, 0.5f); },
        [this] { SoundManager::PlayConeSfx(click_, 0.5f); },
        [this] { sounds().ButtonSound(); },
    };
    // An effect may land on any of the three sources, so all are asked.
    auto anyEffectSounds = [this] {
        for (const auto* s : {sounds().soundFx.get(), sounds().coneAudioSource.get(),
                              sounds().coneAudioSource2.get()})
            if (s->isPlaying()) return true;
        return false;
    };
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        requests[i]();
        EXPECT_TRUE(anyEffectSounds());
        SoundManager::StopSfx(click_);
        // StopSfx reaches only the effects source. A cone effect still playing here would make the
        // check with the switch off fail.
        sounds().coneAudioSource->stop();
        sounds().ToggleSound();
        requests[i]();
        EXPECT_FALSE(anyEffectSounds());
        // Switched on again for the next request in the list.
        sounds().ToggleSound();
    }
}

TEST_F(Sound, ExtraSourcesTakeOverlappingEffectsAndStopSfxSilencesTheEffectsSource) {
    // No frame runs between the three requests, so no source falls free: the first two take the
    // extra sources and the third is left over.
    for (int i = 0; i < 3; ++i) SoundManager::PlayConeSfx(click_, 1.0f);
    EXPECT_TRUE(sounds().coneAudioSource->isPlaying());
    EXPECT_TRUE(sounds().coneAudioSource2->isPlaying());
    EXPECT_TRUE(sounds().soundFx->isPlaying()) << "both extra sources busy: the effects source";
    // Puts a second, different clip on the effects source, so stopping by the name of the first
    // shows that the name does not matter.
    SoundManager::PlaySfx(music_);
    SoundManager::StopSfx(click_);
    EXPECT_FALSE(sounds().soundFx->isPlaying()) << "everything on it, whichever clip was named";
}

TEST(SoundWithoutManager, RequestsDoNothingAndTheStopsLogIt) {
    engine::Engine e(engine::Engine::Config{});
    engine::LogCapture log;
    const Clip clip = tone("x", 0.1f);
    SoundManager::PlaySfx(clip);
    SoundManager::PlayConeSfx(clip, 1.0f);
    SoundManager::PlayMusic(clip);
    SoundManager::StopSfx(clip);
    SoundManager::StopMusic(clip);
    SoundManager::StopBgAudio(clip);
    // Six calls leave four lines. They are compared whole and in order, so the small "found" in
    // the first one counts too.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"No SoundManager found", "No SoundManager Found",
                                        "No SoundManager Found", "No SoundManager Found"}));
}

}  // namespace
