#include "flow/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "flow/PlayerSettings.h"

namespace {
SoundManager* live() {
    return SoundManager::instance.get();
}
float volumeOf(const engine::AudioSource* a) {
    return a ? a->volume : 0.0f;
}
void setVolume(engine::AudioSource* a, float volume) {
    if (a) a->volume = volume;
}
}  // namespace

void SoundManager::onCreate() {
    if (!keepAcrossLoadsUnless(live())) return;
    instance = this;
    readSwitches();
    shownMusicVolume_ = playerSettings().musicVolume;
    shownEffectsVolume_ = playerSettings().effectsVolume;
    bgMusicValue = kMusicLevel * shownMusicVolume_;
    engine::AudioSource& music = gameObject().addComponent<engine::AudioSource>();
    music.playOnAwake = false;
    music.loop = true;
    music.clip = Bg1;
    music.play();
    musicAudio = &music;
    engine::AudioSource& fx = gameObject().addComponent<engine::AudioSource>();
    fx.playOnAwake = false;
    fx.volume = 1.0f;
    soundFx = &fx;
    // The manager outlives the scenes, so it hears of every load.
    engine::Ref<SoundManager> self = this;
    engine().scenes().addLoadedListener([self](const std::string&) {
        if (SoundManager* m = self.get()) {
            m->readSwitches();
            m->settleMusic();
        }
    });
}

void SoundManager::onStart() {
    settleMusic();
    SoundVolume(IsSoundOff() ? 0.0f : playerSettings().effectsVolume);
}

void SoundManager::readSwitches() {
    const engine::Preferences& prefs = engine().prefs();
    isMusicOff = prefs.getInt(MUSIC_PREF_KEY, MUSIC_ON);
    isSoundOff = prefs.getInt(SOUND_PREF_KEY, SOUND_ON);
}

void SoundManager::settleMusic() {
    // The volume is set at once and the flag only lets the next late update confirm it. With music
    // on, 0.65 + 0.01 passes the level, so it is set back to 0.65 and the fade ends; with music
    // off, 0 - 0.01 is under the floor and ends at 0.
    if (isMusicOff != MUSIC_OFF) {
        engine::log("Onn");
        fadeOutSound = false;
        fadeInSound = true;
        MusicVolume(bgMusicValue);
    } else {
        MusicVolume(0.0f);
        fadeOutSound = true;
        fadeInSound = false;
    }
}

void SoundManager::takeMusicLoopOnceMade() {
    // A wait of zero seconds only asks whether the clip is ready, so the frame never blocks on it.
    // Once taken, the future is emptied and later frames return at the first test.
    if (!Bg1Pending.valid() ||
        Bg1Pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    Bg1 = Bg1Pending.get();
    Bg1Pending = {};
    // Only a source without a clip is given the loop, so music chosen through PlayMusic in the
    // meantime keeps playing.
    if (engine::AudioSource* music = musicAudio.get(); music && !music->clip) {
        music->clip = Bg1;
        music->play();
    }
}

void SoundManager::onLateUpdate() {
    takeMusicLoopOnceMade();
    // A volume slider's move takes effect at once, under the switches and the fades.
    const PlayerSettings& player = playerSettings();
    if (player.effectsVolume != shownEffectsVolume_) {
        shownEffectsVolume_ = player.effectsVolume;
        if (!IsSoundOff()) SoundVolume(player.effectsVolume);
    }
    if (player.musicVolume != shownMusicVolume_) {
        shownMusicVolume_ = player.musicVolume;
        bgMusicValue = kMusicLevel * player.musicVolume;
        if (!IsMusicOff() && !fadeInSound && !fadeOutSound) MusicVolume(bgMusicValue);
    }
    if (fadeOutSound) {
        fadeInSound = false;
        MusicVolume(MusicVolume() - kFadeStep);
        if (MusicVolume() < kFadeOutFloor) {
            fadeOutSound = false;
            MusicVolume(0.0f);
        }
    }
    if (fadeInSound) {
        fadeOutSound = false;
        MusicVolume(MusicVolume() + kFadeStep);
        if (MusicVolume() > bgMusicValue) {
            fadeInSound = false;
            MusicVolume(bgMusicValue);
        }
    }
}

// ------------------------------------------------------------------ effects

void SoundManager::PlaySfx(const Clip& clip) {
    SoundManager* m = live();
    if (IsSoundOff() || !m || !m->soundFx) return;
    m->PlaySound(clip, *m->soundFx);
}

void SoundManager::PlaySfx(const Clip& clip, float volume) {
    SoundManager* m = live();
    if (IsSoundOff() || !m || !m->soundFx) return;
    m->PlaySound(clip, *m->soundFx, volume);
}

void SoundManager::PlayConeSfx(const Clip& nameSound, float volume) {
    SoundManager* m = live();
    if (IsSoundOff() || !m) return;
    engine::AudioSource* out = m->soundFx.get();
    // Taking a free source keeps quick hits from piling up on one; when both are busy or absent,
    // the effects source chosen above remains.
    if (engine::AudioSource* a = m->coneAudioSource.get(); a && !a->isPlaying())
        out = a;
    else if (engine::AudioSource* b = m->coneAudioSource2.get(); b && !b->isPlaying())
        out = b;
    if (out) m->PlaySound(nameSound, *out, volume);
}

void SoundManager::StopBgAudio(const Clip&) {
    if (!live()) engine::log("No SoundManager Found");
}

void SoundManager::StopSfx(const Clip& nameBgAudio) {
    SoundManager* m = live();
    if (!m) {
        engine::log("No SoundManager Found");
        return;
    }
    if (engine::AudioSource* fx = m->soundFx.get()) m->StopMusic(nameBgAudio, *fx);
}

void SoundManager::StopMusic(const Clip& nameMusic) {
    SoundManager* m = live();
    if (!m) {
        engine::log("No SoundManager Found");
        return;
    }
    if (!IsMusicOff())
        if (engine::AudioSource* music = m->musicAudio.get()) m->StopMusic(nameMusic, *music);
}

void SoundManager::PlayMusic(const Clip& nameMusic) {
    SoundManager* m = live();
    if (!m) {
        engine::log("No SoundManager found");
        return;
    }
    engine::AudioSource* music = m->musicAudio.get();
    // With music off the request is dropped, not kept for later.
    if (IsMusicOff() || !music) return;
    music->clip = nameMusic;
    music->play();
}

void SoundManager::ButtonSound() {
    if (!IsSoundOff() && soundFx) PlaySound(commonButtonSound, *soundFx);
}

void SoundManager::StopMusic(const Clip&, engine::AudioSource& audioOut) {
    if (audioOut.isPlaying()) audioOut.stop();
}

void SoundManager::PlaySound(const Clip& clip, engine::AudioSource& audioOut) {
    PlaySound(clip, audioOut, SoundVolume());
}

void SoundManager::PlaySound(const Clip& clip, engine::AudioSource& audioOut, float volume) {
    // An empty slot plays nothing.
    if (clip) audioOut.playOneShot(clip, volume);
}

// ------------------------------------------------------------------ switches

void SoundManager::ToggleMusic() {
    // Only the flags change here; the late update does the fading. Exactly one flag is set, so a
    // fade still running the other way is turned around from its current volume.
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
    SoundVolume(turnOn ? playerSettings().effectsVolume : 0.0f);
}

// ------------------------------------------------------------------ volumes

engine::AudioSource* SoundManager::sourceOf(engine::Ref<engine::AudioSource> SoundManager::*which) {
    SoundManager* m = live();
    return m ? (m->*which).get() : nullptr;
}

float SoundManager::BgAudioVolume() {
    return volumeOf(sourceOf(&SoundManager::bgAudio));
}
void SoundManager::BgAudioVolume(float volume) {
    setVolume(sourceOf(&SoundManager::bgAudio), volume);
}
float SoundManager::MusicVolume() {
    return volumeOf(sourceOf(&SoundManager::musicAudio));
}
void SoundManager::MusicVolume(float volume) {
    setVolume(sourceOf(&SoundManager::musicAudio), volume);
}
float SoundManager::SoundVolume() {
    return volumeOf(sourceOf(&SoundManager::soundFx));
}
void SoundManager::SoundVolume(float volume) {
    setVolume(sourceOf(&SoundManager::soundFx), volume);
}
