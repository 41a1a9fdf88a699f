#include "content/audio/GameSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>

#include "content/audio/MusicCache.h"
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

// What stops the music's making when the process ends before it is done.
std::stop_source& musicStop() {
    static std::stop_source stop;
    return stop;
}

// Brings a made sound to its loudness, as a clip.
template <class Sound>
engine::AudioClip finish(const SoundInfo& info, Sound b) {
    b.removeDc();
    const float target = std::pow(10.0f, info.loudnessDb / kDbPerDecade);
    if (b.rms() > 0.0f) b.scale(std::min(target / b.rms(), kSoundPeakCeiling / b.peak()));
    return std::move(b).toClip(std::string(info.name));
}

template <synth::SampleBuffer (*Make)()>
engine::AudioClip finished(const SoundInfo& info) {
    return finish(info, Make());
}

constexpr SoundInfo kSounds[] = {
    {kMusicLoop, "the music loop",
     [](const SoundInfo& info) { return finish(info, makeMusicLoop(musicStop().get_token())); },
     kMusicLoopShape, kMusicDb},
    {"BgDriveSound", "engine hum under the drive", &finished<&makeEngineHum>, kEngineHumShape,
     kAmbienceDb},
    {"Fx_Hit", "the player strikes a hittable car", &finished<&makeHit>, kHitShape, kEffectDb},
    {"Fx_Crash", "the player hits a forbidden car", &finished<&makeCrash>, kCrashShape, kEffectDb},
    {"Fx_CrashThud", "a tumbling wreck lands", &finished<&makeCrashThud>, kCrashThudShape,
     kEffectDb},
    {"Fx_Perfect", "the perfect drift praise", &finished<&makePraiseChime>, kPraiseChimeShape,
     kEffectDb},
    {"Fx_LargePop", "every other large praise pop-up", &finished<&makeLargePop>, kLargePopShape,
     kEffectDb},
    {"Fx_SmallPop", "every small score pop-up", &finished<&makeCoinPop>, kCoinPopShape, kEffectDb},
    {"Fx_Stamp", "the level complete stamp", &finished<&makeFinishFanfare>, kFinishFanfareShape,
     kEffectDb},
    {"Fx_Fail", "the run is over", &finished<&makeFailSting>, kFailStingShape, kEffectDb},
    {"Fx_Purchase", "a vehicle bought", &finished<&makePurchaseJingle>, kPurchaseJingleShape,
     kEffectDb},
    {"commonButtonSound", "an interface button", &finished<&makeClick>, kClickShape, kGentleDb},
    {"press", "the hold hint's finger", &finished<&makeFingerTap>, kFingerTapShape, kGentleDb},
    {"release", "the release hint's finger", &finished<&makeFingerWhoosh>, kFingerWhooshShape,
     kGentleDb},
};
constexpr std::size_t kSoundCount = std::size(kSounds);
constexpr std::size_t kMusicIndex = 0;
static_assert(kSounds[kMusicIndex].name == kMusicLoop);

using Clips = std::array<SoundClip, kSoundCount>;

// Every sound as a clip of known length, made on first read.
const Clips& clips() {
    static const Clips all = [] {
        Clips made;
        for (std::size_t i = 0; i < kSoundCount; ++i) {
            const SoundInfo& info = kSounds[i];
            made[i] =
                engine::AudioClip::later(std::string(info.name), info.shape.channels,
                                         info.shape.frames(), [&info] { return makeSound(info); });
        }
        return made;
    }();
    return all;
}

// Every sound made in turn on one worker, the short effects first and the music last: nobody
// waits for them, and one at a time their working buffers never pile up. The worker is stopped
// and joined before the clips go. A process that ends before the music is made stops its making,
// unless it can keep the loop in the cache folder: then the end waits for it (a second or so, on
// a first start only), and every later start reads it.
struct AheadWork {
    explicit AheadWork(const std::filesystem::path& cacheFolder)
        : keepsMusic(!cacheFolder.empty()) {
        // Both made before the worker starts, so they go after it has been joined.
        const Clips& all = clips();
        musicStop();
        std::promise<SoundClip> made;
        music = made.get_future().share();
        worker = std::jthread(
            [this, &all, cacheFolder, made = std::move(made)](std::stop_token stop) mutable {
                for (std::size_t i = 0; i < kSoundCount && !stop.stop_requested(); ++i)
                    if (i != kMusicIndex) all[i]->samples();
                if (stop.stop_requested() && !keepsMusic) return;
                SoundClip loop = musicLoopFrom(cacheFolder);
                if (!musicStop().stop_requested()) made.set_value(std::move(loop));
            });
    }
    ~AheadWork() {
        if (!keepsMusic) musicStop().request_stop();
    }

    const bool keepsMusic;
    std::shared_future<SoundClip> music;
    std::jthread worker;
};

const AheadWork& aheadWork(const std::filesystem::path& cacheFolder) {
    static const AheadWork work(cacheFolder);
    return work;
}

}  // namespace

std::span<const SoundInfo> soundTable() {
    return kSounds;
}

engine::AudioClip makeSound(const SoundInfo& info) {
    return info.make(info);
}

SoundClip musicLoopFrom(const std::filesystem::path& cacheFolder) {
    const SoundClip& made = clips()[kMusicIndex];
    if (cacheFolder.empty()) {
        made->samples();
        return made;
    }
    const MusicCache cache(cacheFolder);
    if (SoundClip read = cache.read(made->name())) return read;
    made->samples();
    // A loop given up on is silence: never kept.
    if (!musicStop().stop_requested()) cache.write(*made);
    return made;
}

std::shared_future<SoundClip> musicLoopLater(bool heard, const std::filesystem::path& cacheFolder) {
    if (heard) return aheadWork(cacheFolder).music;
    std::promise<SoundClip> now;
    now.set_value(clips()[kMusicIndex]);
    return now.get_future().share();
}

SoundClip sound(std::string_view name) {
    for (std::size_t i = 0; i < kSoundCount; ++i)
        if (kSounds[i].name == name) return clips()[i];
    engine::log("No such sound " + std::string(name));
    return nullptr;
}

}  // namespace content
