#pragma once
#include <future>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

// The one owner of the music and the sound effects. It lives on an object that survives scene
// loads, so the music runs on across restarts of the race; a later copy removes itself. The
// music loop plays from creation on and the music switch only fades its volume; the sound
// switch mutes the effects and gates every effect request. Both switches are stored.
class SoundManager : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static inline engine::Ref<SoundManager> instance;

    engine::Ref<engine::AudioSource> musicAudio;
    engine::Ref<engine::AudioSource> soundFx;
    Clip Bg1;
    // The music loop while it is still being made elsewhere: once it is ready it becomes Bg1
    // and the music source starts it; until then the source is silent.
    std::shared_future<Clip> Bg1Pending;
    Clip BgDriveSound;  // driving ambience; nothing plays it

    static constexpr const char* SOUND_PREF_KEY = "SoundPreference";
    static constexpr int SOUND_OFF = 0;
    static constexpr int SOUND_ON = 1;
    static constexpr const char* MUSIC_PREF_KEY = "MusicPreference";
    static constexpr int MUSIC_OFF = 0;
    static constexpr int MUSIC_ON = 1;
    static constexpr float kMusicLevel = 0.65f;
    static constexpr float kFadeStep = 0.01f;      // per frame, not per second
    static constexpr float kFadeOutFloor = 0.05f;  // below this a fade out ends in silence

    // The stored music switch: MUSIC_ON (1) while music is on.
    static inline int isMusicOff = MUSIC_ON;

    Clip commonButtonSound;
    bool fadeOutSound = false;
    bool fadeInSound = false;
    engine::Ref<engine::AudioSource> coneAudioSource;
    engine::Ref<engine::AudioSource> coneAudioSource2;
    Clip Fx_Hit;
    Clip Fx_CrashThud;
    Clip Fx_ShakePic;
    Clip Fx_Stamp;
    Clip Fx_Perfect;
    Clip Fx_Drift;
    Clip Fx_Crash;
    Clip Fx_HandBrake;
    Clip Fx_Burnout;
    Clip Fx_SmallPop;
    Clip Fx_LevelCompleteFlash;
    Clip Fx_LargePop;
    Clip Fx_Purchase;  // a vehicle bought
    Clip Fx_Fail;      // the crash screen comes up
    std::vector<Clip> Fx_Obstacle;
    Clip press;
    Clip release;

    // --- reachable without a manager at hand; each does nothing (or logs) without one ---
    static void PlaySfx(const Clip& clip);
    static void PlaySfx(const Clip& clip, float volume);
    // On the first extra source that is free, else on the effects source.
    static void PlayConeSfx(const Clip& nameSound, float volume);
    static void StopBgAudio(const Clip& nameBgAudio);
    // Stops everything on the effects source, whichever clip is named.
    static void StopSfx(const Clip& nameBgAudio);
    static void StopMusic(const Clip& nameMusic);
    static void PlayMusic(const Clip& nameMusic);
    static bool IsSoundOff() { return isSoundOff == SOUND_OFF; }
    static bool IsMusicOff() { return isMusicOff == MUSIC_OFF; }
    static float BgAudioVolume();
    static void BgAudioVolume(float volume);
    static float MusicVolume();
    static void MusicVolume(float volume);
    static float SoundVolume();
    static void SoundVolume(float volume);

    void ButtonSound();
    void ToggleMusic();
    void ToggleSound();

protected:
    void onCreate() override;
    void onStart() override;
    void onLateUpdate() override;

private:
    static inline int isSoundOff = SOUND_ON;

    // The manager's source `which`, or null when there is no manager or no such source.
    static engine::AudioSource* sourceOf(engine::Ref<engine::AudioSource> SoundManager::*which);
    void readSwitches();
    void takeMusicLoopOnceMade();
    // Music on: heard at its level; off: silent. Either way the loop keeps running.
    void settleMusic();
    void StopMusic(const Clip& clip, engine::AudioSource& audioOut);
    void PlaySound(const Clip& clip, engine::AudioSource& audioOut);
    void PlaySound(const Clip& clip, engine::AudioSource& audioOut, float volume);

    engine::Ref<engine::AudioSource> bgAudio;  // ambience; nothing assigns it, so it stays empty
    float bgMusicValue = kMusicLevel;
    // The player's volumes last applied.
    float shownMusicVolume_ = 1.0f;
    float shownEffectsVolume_ = 1.0f;
};
