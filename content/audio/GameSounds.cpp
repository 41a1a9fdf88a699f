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

// The level that brings the loop to its loudness, as finish() would, known before it is made.
float musicLevel(const SoundInfo& info) {
    const float target = std::pow(10.0f, info.loudnessDb / kDbPerDecade);
    return std::min(target / kMusicLoopRms, kSoundPeakCeiling / kMusicLoopPeak);
}

// The loop in one clip; none once its making is given up.
engine::AudioClip makeMusic(const SoundInfo& info) {
    std::vector<std::int16_t> pcm;
    pcm.reserve(static_cast<std::size_t>(info.shape.frames()) * info.shape.channels);
    const bool whole = makeMusicLoop(musicLevel(info), [&pcm](std::span<const std::int16_t> piece) {
        pcm.insert(pcm.end(), piece.begin(), piece.end());
        return !musicStop().stop_requested();
    });
    if (!whole) return {};
    return engine::AudioClip(std::string(info.name), info.shape.channels, std::move(pcm));
}

constexpr SoundInfo kSounds[] = {
    {kMusicLoop, "the music loop", &makeMusic, kMusicLoopShape, kMusicDb},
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

// The music on one worker, its first bars played as soon as they are made, then every effect in
// turn: nobody waits for them, and one at a time their working buffers never pile up; sounds
// the cache holds are not made at all. The worker is stopped and joined before the clips go. A
// process that ends before the sounds are made stops their making, unless it can keep them in
// the cache folder: then the end waits for them (a second or so, on a first start only), and
// every later start reads them.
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
            musicLoopFrom(cacheFolder, [&made](const SoundClip& playable) {
                if (!musicStop().stop_requested()) made.set_value(playable);
            });
            if (!makeEffects) return;
            std::vector<const engine::AudioClip*> effects;
            for (std::size_t i = kMusicIndex + 1;
                 i < kSoundCount && (keepsSounds || !stop.stop_requested()); ++i) {
                all[i]->samples();
                effects.push_back(all[i].get());
            }
            if (!cacheFolder.empty() && effects.size() == kEffects.size())
                effectsCache(cacheFolder).write(effects);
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
    return SoundCache(folder, kMusicCache, key, keptShapes(std::span(kSounds).first(1)));
}

SoundCache effectsCache(const std::filesystem::path& folder, const std::string& key) {
    return SoundCache(folder, kEffectsCache, key, keptShapes(kEffects));
}

SoundClip musicLoopFrom(const std::filesystem::path& cacheFolder, const Playable& playable) {
    if (!cacheFolder.empty())
        if (std::vector<engine::AudioClip> read = musicCache(cacheFolder).read(); !read.empty()) {
            auto kept = std::make_shared<const engine::AudioClip>(std::move(read.front()));
            // Its start is read here, off the game thread: the system may still be reading it.
            kept->framesAt(0, 1, false);
            if (playable) playable(kept);
            return kept;
        }
    const SoundInfo& info = kSounds[kMusicIndex];
    const std::shared_ptr<engine::AudioClip> loop = engine::AudioClip::growing(
        std::string(info.name), info.shape.channels, info.shape.frames());
    const bool whole = makeMusicLoop(musicLevel(info), [&](std::span<const std::int16_t> piece) {
        const bool first = loop->framesMade() == 0;
        loop->append(piece);
        if (first && playable) playable(loop);
        return !musicStop().stop_requested();
    });
    // A loop given up on is never kept.
    if (whole && !cacheFolder.empty())
        musicCache(cacheFolder).write(std::array<const engine::AudioClip*, 1>{loop.get()});
    return loop;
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
    engine::warn("No such sound " + std::string(name));
    return nullptr;
}

}  // namespace content
