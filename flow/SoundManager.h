#pragma once
#include <memory>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

// The game's sound effects and the two stored on/off switches. It survives scene loads; a
// later copy removes itself. For now it plays the effects and keeps the switches; the music
// loop and its fades arrive with the sound and music work, and until then `fadeOutSound` is
// only recorded.
class SoundManager : public engine::Component {
public:
    static constexpr const char* SOUND_PREF_KEY = "SoundPreference";
    static constexpr const char* MUSIC_PREF_KEY = "MusicPreference";
    static constexpr int SOUND_OFF = 0, SOUND_ON = 1;
    static constexpr int MUSIC_OFF = 0, MUSIC_ON = 1;

    static inline engine::Ref<SoundManager> instance;
    static inline int isMusicOff = MUSIC_ON;  // holds the switch value: 1 while music is on

    using Clip = std::shared_ptr<const engine::AudioClip>;
    engine::Ref<engine::AudioSource> soundFx;
    Clip commonButtonSound;
    Clip Fx_Hit, Fx_CrashThud, Fx_Stamp, Fx_Perfect, Fx_Crash, Fx_SmallPop, Fx_LargePop;
    bool fadeOutSound = false;
    bool fadeInSound = false;

    // Plays `clip` once on the effects source while sound is on and a manager exists.
    static void PlaySfx(const Clip& clip);
    static bool IsSoundOff() { return isSoundOff == SOUND_OFF; }
    static bool IsMusicOff() { return isMusicOff == MUSIC_OFF; }

    void ButtonSound();
    void ToggleMusic();
    void ToggleSound();

protected:
    void onCreate() override;

private:
    static inline int isSoundOff = SOUND_ON;  // holds the switch value: 1 while sound is on
};
