#include "flow/SoundManager.h"

#include "engine/audio/AudioSource.h"

void SoundManager::onCreate() {
    if (instance && instance.get() != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
    isMusicOff = engine().prefs().getInt(MUSIC_PREF_KEY, MUSIC_ON);
    isSoundOff = engine().prefs().getInt(SOUND_PREF_KEY, SOUND_ON);
    auto& fx = gameObject().addComponent<engine::AudioSource>();
    fx.playOnAwake = false;
    fx.volume = IsSoundOff() ? 0.0f : 1.0f;
    soundFx = &fx;
}

void SoundManager::PlaySfx(const Clip& clip) {
    SoundManager* self = instance.get();
    if (!self || IsSoundOff() || !clip) return;
    if (engine::AudioSource* fx = self->soundFx.get()) fx->playOneShot(clip, fx->volume);
}

void SoundManager::ButtonSound() {
    PlaySfx(commonButtonSound);
}

void SoundManager::ToggleMusic() {
    const bool turnOn = IsMusicOff();
    isMusicOff = turnOn ? MUSIC_ON : MUSIC_OFF;
    engine().prefs().setInt(MUSIC_PREF_KEY, isMusicOff);
    fadeInSound = turnOn;
    fadeOutSound = !turnOn;
}

void SoundManager::ToggleSound() {
    const bool turnOn = IsSoundOff();
    isSoundOff = turnOn ? SOUND_ON : SOUND_OFF;
    engine().prefs().setInt(SOUND_PREF_KEY, isSoundOff);
    if (engine::AudioSource* fx = soundFx.get()) fx->volume = turnOn ? 1.0f : 0.0f;
}
