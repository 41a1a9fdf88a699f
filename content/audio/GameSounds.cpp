#include "content/audio/GameSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "content/audio/MusicLoop.h"
#include "content/audio/SoundEffects.h"
#include "engine/FileLimits.h"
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

static_assert(kMusicIndex == 0, "the effects follow the music");
const std::span<const SoundInfo> kEffects = std::span(kSounds).subspan(1);
static_assert(static_cast<std::size_t>(kMusicLoopShape.frames()) * kMusicLoopShape.channels *
                  sizeof(std::int16_t) <
              engine::limits::kMusicCacheBytes);

using Clips = std::array<SoundClip, kSoundCount>;

// The effects a heard start found in the cache, in the order of kEffects; filled once, before
// any of them is played, and each taken by its clip's maker.
std::vector<engine::AudioClip>& keptEffects() {
    static std::vector<engine::AudioClip> kept;
    return kept;
}

// Sound `i` from the cache when it is kept there, else made from its recipe.
engine::AudioClip keptOrMade(std::size_t i) {
    std::vector<engine::AudioClip>& kept = keptEffects();
    if (i > kMusicIndex && i - 1 < kept.size()) return std::move(kept[i - 1]);
    return makeSound(kSounds[i]);
}

// Every sound as a clip of known length, made (or taken from the cache) on first read.
const Clips& clips() {
    static const Clips all = [] {
        Clips made;
        for (std::size_t i = 0; i < kSoundCount; ++i) {
            const SoundInfo& info = kSounds[i];
            made[i] = engine::AudioClip::later(std::string(info.name), info.shape.channels,
                                               info.shape.frames(), [i] { return keptOrMade(i); });
        }
        return made;
    }();
    return all;
}

std::vector<SoundCache::Kept> keptShapes(std::span<const SoundInfo> sounds) {
    std::vector<SoundCache::Kept> kept;
    for (const SoundInfo& info : sounds)
        kept.push_back({std::string(info.name), info.shape.channels, info.shape.frames()});
    return kept;
}

// Every effect made in turn on one worker, then the music: nobody waits for them, and one at a
// time their working buffers never pile up; effects the cache holds are not made at all. The
// worker is stopped and joined before the clips go. A process that ends before the sounds are made
// stops their making, unless it can keep them in the cache folder: then the end waits for them (a
// second or so, on a first start only), and every later start reads them.
struct AheadWork {
    explicit AheadWork(const std::filesystem::path& cacheFolder)
        : keepsSounds(!cacheFolder.empty()) {
        // Both made before the worker starts, so they go after it has been joined.
        const Clips& all = clips();
        musicStop();
        if (!cacheFolder.empty()) keptEffects() = effectsCache(cacheFolder).read();
        const bool makeEffects = keptEffects().empty();
        std::promise<SoundClip> made;
        music = made.get_future().share();
        worker = std::jthread([this, &all, cacheFolder, makeEffects,
                               made = std::move(made)](std::stop_token stop) mutable {
            if (makeEffects) {
                std::vector<const engine::AudioClip*> effects;
                for (std::size_t i = kMusicIndex + 1;
                     i < kSoundCount && (keepsSounds || !stop.stop_requested()); ++i) {
                    all[i]->samples();
                    effects.push_back(all[i].get());
                }
                if (!cacheFolder.empty() && effects.size() == kEffects.size())
                    effectsCache(cacheFolder).write(effects);
            }
            if (stop.stop_requested() && !keepsSounds) return;
            SoundClip loop = musicLoopFrom(cacheFolder);
            if (!musicStop().stop_requested()) made.set_value(std::move(loop));
        });
    }
    ~AheadWork() {
        if (!keepsSounds) musicStop().request_stop();
    }

    const bool keepsSounds;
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

std::string musicKey() {
    return "version " + std::to_string(kMusicLoopVersion) + " rate " +
           std::to_string(engine::AudioClip::kSampleRate) + " channels " +
           std::to_string(kMusicLoopShape.channels) + " frames " +
           std::to_string(kMusicLoopShape.frames());
}

std::string effectsKey() {
    std::string key = "version " + std::to_string(kSoundEffectsVersion) + " rate " +
                      std::to_string(engine::AudioClip::kSampleRate);
    for (const SoundInfo& info : kEffects) {
        key += '\n';
        key.append(info.name);
        key += " channels " + std::to_string(info.shape.channels) + " frames " +
               std::to_string(info.shape.frames()) + " dB " + std::to_string(info.loudnessDb);
    }
    return key;
}

SoundCache musicCache(const std::filesystem::path& folder, const std::string& key) {
    return SoundCache(folder, "music", key, keptShapes(std::span(kSounds).first(1)));
}

SoundCache effectsCache(const std::filesystem::path& folder, const std::string& key) {
    return SoundCache(folder, "effects", key, keptShapes(kEffects));
}

SoundClip musicLoopFrom(const std::filesystem::path& cacheFolder) {
    const SoundClip& made = clips()[kMusicIndex];
    if (cacheFolder.empty()) {
        made->samples();
        return made;
    }
    const SoundCache cache = musicCache(cacheFolder);
    if (std::vector<engine::AudioClip> read = cache.read(); !read.empty()) {
        auto kept = std::make_shared<const engine::AudioClip>(std::move(read.front()));
        // Its start is read here, off the game thread: the system may still be reading the file.
        kept->framesAt(0, 1, false);
        return kept;
    }
    made->samples();
    // A loop given up on is silence: never kept.
    if (!musicStop().stop_requested()) cache.write(std::array{made.get()});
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
