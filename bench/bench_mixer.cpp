// Mixing 10 ms of audio from 16 playing sources: mono and stereo clips, looping, half of them
// at a pitch other than 1 so the resampling path is measured too.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"

namespace {

constexpr int kSources = 16;
constexpr int kFrames = engine::AudioClip::kSampleRate / 100;  // 10 ms
// One second of sound. The tones have whole-number frequencies, so a clip holds complete waves and
// loops without a jump.
constexpr int kClipFrames = engine::AudioClip::kSampleRate;
constexpr float kPitches[] = {1.0f, 1.25f, 1.0f, 0.8f};

std::shared_ptr<const engine::AudioClip> tone(int channels, float hz) {
    std::vector<float> s;
    for (int i = 0; i < kClipFrames; ++i)
        for (int c = 0; c < channels; ++c)
            s.push_back(0.1f * std::sin(engine::kTwoPi * hz * static_cast<float>(i) / kClipFrames));
    return std::make_shared<const engine::AudioClip>(
        engine::AudioClip::fromFloats("tone", channels, s));
}

void BM_Mix16Sources10ms(benchmark::State& state) {
    engine::Engine e({});
    engine::Audio& audio = e.system<engine::Audio>();
    for (int i = 0; i < kSources; ++i) {
        auto& s = e.createObject("sound").addComponent<engine::AudioSource>();
        // Odd sources get a stereo clip and, through kPitches, a pitch other than 1; even ones are
        // mono at pitch 1. Source 5, for example, has 2 channels and pitch 1.25.
        s.clip = tone(1 + i % 2, 220.0f + 30.0f * i);
        s.loop = true;
        // At a peak of 0.1 per clip, 16 sources at half volume sum to at most 0.8.
        s.volume = 0.5f;
        s.pitch = kPitches[i % 4];
        s.play();
    }
    std::vector<float> out(static_cast<std::size_t>(kFrames) * engine::Audio::kChannels);
    audio.mix(out.data(), kFrames);  // warm-up
    const std::uint64_t before = app::allocationCount();
    std::uint64_t calls = 0;
    for (auto _ : state) {
        audio.mix(out.data(), kFrames);
        // Makes the compiler treat the mixed samples as used, so it cannot drop the work.
        benchmark::DoNotOptimize(out.data());
        ++calls;
    }
    state.counters["allocs_per_call"] =
        static_cast<double>(app::allocationCount() - before) / static_cast<double>(calls);
}
BENCHMARK(BM_Mix16Sources10ms);

}  // namespace

BENCHMARK_MAIN();
