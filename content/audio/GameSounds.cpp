#include "content/audio/GameSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <thread>

#include "content/audio/MusicLoop.h"
#include "content/audio/SoundEffects.h"
#include "engine/Log.h"

namespace content {

namespace {

constexpr float kMusicDb = -16.0f;
constexpr float kEffectDb = -16.0f;
constexpr float kGentleDb = -19.0f;    // what repeats or is heard at every touch
constexpr float kAmbienceDb = -21.0f;  // under the music, never over it
constexpr float kDbPerDecade = 20.0f;
constexpr std::string_view kMusicLoop = "Bg1";

constexpr SoundInfo kSounds[] = {
    {kMusicLoop, "the music loop", [] { return makeMusicLoop(); }, kMusicDb, true},
    {"BgDriveSound", "engine hum under the drive", &makeEngineHum, kAmbienceDb, true},
    {"Fx_Hit", "the player strikes a hittable car", &makeHit, kEffectDb, false},
    {"Fx_Crash", "the player hits a forbidden car", &makeCrash, kEffectDb, false},
    {"Fx_CrashThud", "a tumbling wreck lands", &makeCrashThud, kEffectDb, false},
    {"Fx_Perfect", "the perfect drift praise", &makePraiseChime, kEffectDb, false},
    {"Fx_LargePop", "every other large praise pop-up", &makeLargePop, kEffectDb, false},
    {"Fx_SmallPop", "every small score pop-up", &makeCoinPop, kEffectDb, false},
    {"Fx_Stamp", "the level complete stamp", &makeFinishFanfare, kEffectDb, false},
    {"Fx_Fail", "the run is over", &makeFailSting, kEffectDb, false},
    {"Fx_Purchase", "a vehicle bought", &makePurchaseJingle, kEffectDb, false},
    {"commonButtonSound", "an interface button", &makeClick, kGentleDb, false},
    {"press", "the hold hint's finger", &makeFingerTap, kGentleDb, false},
    {"release", "the release hint's finger", &makeFingerWhoosh, kGentleDb, false},
};
constexpr std::size_t kSoundCount = std::size(kSounds);

// Brings a made sound to its loudness, as a clip.
engine::AudioClip finish(const SoundInfo& info, synth::SampleBuffer b) {
    b.removeDc();
    const float target = std::pow(10.0f, info.loudnessDb / kDbPerDecade);
    if (b.rms() > 0.0f) b.scale(std::min(target / b.rms(), kSoundPeakCeiling / b.peak()));
    return b.toClip(std::string(info.name));
}

const SoundInfo& infoOf(std::string_view name) {
    return *std::find_if(std::begin(kSounds), std::end(kSounds),
                         [name](const SoundInfo& s) { return s.name == name; });
}

// The worker is the last member: it is stopped and joined before the rest goes.
struct MusicWork {
    std::shared_future<SoundClip> clip;
    std::jthread worker;
};

MusicWork startMusicWork() {
    std::promise<SoundClip> made;
    MusicWork work{made.get_future().share(), {}};
    work.worker = std::jthread([made = std::move(made)](std::stop_token stop) mutable {
        synth::SampleBuffer loop = makeMusicLoop(stop);
        if (stop.stop_requested()) return;
        made.set_value(
            std::make_shared<const engine::AudioClip>(finish(infoOf(kMusicLoop), std::move(loop))));
    });
    return work;
}

// Every sound but the music, each made on a thread of its own from the first ask on: the start
// waits for the slowest of them rather than their sum.
using EffectWork = std::array<std::shared_future<SoundClip>, kSoundCount>;

EffectWork startEffectWork() {
    EffectWork work;
    for (std::size_t i = 0; i < kSoundCount; ++i)
        if (kSounds[i].name != kMusicLoop)
            work[i] = std::async(std::launch::async, [i] {
                          return std::make_shared<const engine::AudioClip>(makeSound(kSounds[i]));
                      }).share();
    return work;
}

const EffectWork& effectWork() {
    static const EffectWork work = startEffectWork();
    return work;
}

}  // namespace

void makeSoundsAhead() {
    effectWork();
    musicLoopLater();
}

std::span<const SoundInfo> soundTable() {
    return kSounds;
}

engine::AudioClip makeSound(const SoundInfo& info) {
    return finish(info, info.make());
}

std::shared_future<SoundClip> musicLoopLater() {
    static MusicWork work = startMusicWork();
    return work.clip;
}

SoundClip sound(std::string_view name) {
    if (name == kMusicLoop) return musicLoopLater().get();
    for (std::size_t i = 0; i < kSoundCount; ++i)
        if (kSounds[i].name == name) return effectWork()[i].get();
    engine::log("No such sound " + std::string(name));
    return nullptr;
}

}  // namespace content
