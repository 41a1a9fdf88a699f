// The game's made sounds: clean, at a sensible loudness, loops without a click at the seam.
// Set SKIDRA_SOUND_DIR to a folder to get every sound there as a WAV file to listen to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/audio/Echo.h"
#include "content/audio/GameSounds.h"
#include "content/audio/Instruments.h"
#include "engine/Log.h"

namespace {

using engine::AudioClip;

constexpr float kClipLevel = 0.95f;
constexpr double kMaxOffset = 1e-3;
constexpr double kQuietestEffectDb = -24.0;
constexpr double kLoudestEffectDb = -12.0;
constexpr double kQuietestLoopDb = -24.0;
constexpr double kLoudestLoopDb = -10.0;
constexpr float kEdgeLevel = 0.01f;  // a sound starts and ends here or below: no click

double rmsDb(const AudioClip& c) {
    double sum = 0.0;
    for (std::int16_t s : c.samples()) sum += (s * AudioClip::kToFloat) * (s * AudioClip::kToFloat);
    return 10.0 * std::log10(sum / c.samples().size());
}

TEST(GameSounds, EverySoundIsCleanAndSitsAtItsLoudness) {
    const char* dir = std::getenv("SKIDRA_SOUND_DIR");
    for (const content::SoundInfo& info : content::soundTable()) {
        SCOPED_TRACE(std::string(info.name));
        const auto clip = content::sound(info.name);
        ASSERT_TRUE(clip && !clip->empty());
        EXPECT_EQ(clip->name(), info.name);
        if (dir) clip->saveWav(std::string(dir) + "/" + std::string(info.name) + ".wav");

        for (int ch = 0; ch < clip->channels(); ++ch) {
            float peak = 0.0f;
            double sum = 0.0;
            for (int i = 0; i < clip->frames(); ++i) {
                peak = std::max(peak, std::abs(clip->sample(i, ch)));
                sum += clip->sample(i, ch);
            }
            EXPECT_LT(peak, kClipLevel) << "channel " << ch;
            EXPECT_LT(std::abs(sum / clip->frames()), kMaxOffset) << "channel " << ch;
            if (!info.loops) {
                EXPECT_LT(std::abs(clip->sample(0, ch)), kEdgeLevel) << "starts with a click";
                EXPECT_LT(std::abs(clip->sample(clip->frames() - 1, ch)), kEdgeLevel)
                    << "ends with a click";
            }
        }
        const double db = rmsDb(*clip);
        EXPECT_GE(db, info.loops ? kQuietestLoopDb : kQuietestEffectDb);
        EXPECT_LE(db, info.loops ? kLoudestLoopDb : kLoudestEffectDb);
    }
}

// Across a loop's seam the wave bends no more sharply than it does just before and after it:
// a second difference far above its neighbours' is a click.
TEST(GameSounds, LoopsJoinTheirStartWithoutAClick) {
    constexpr int kWindow = 256;  // frames each side of the seam
    constexpr float kLeeway = 2.0f;
    for (const content::SoundInfo& info : content::soundTable()) {
        if (!info.loops) continue;
        SCOPED_TRACE(std::string(info.name));
        const auto clip = content::sound(info.name);
        const int n = clip->frames();
        for (int ch = 0; ch < clip->channels(); ++ch) {
            const auto x = [&](int i) { return clip->sample(((i % n) + n) % n, ch); };
            const auto bend = [&](int i) { return std::abs(x(i) - 2.0f * x(i - 1) + x(i - 2)); };
            float around = 0.0f;
            for (int i = 2; i < kWindow; ++i) around = std::max({around, bend(i), bend(n - i + 1)});
            EXPECT_LE(std::max(bend(0), bend(1)), kLeeway * around) << "channel " << ch;
        }
    }
}

// A loop is what the same notes and effects give played on and on: its one period equals
// the last of three periods rendered straight through, notes ringing over the end and echoes
// included.
TEST(SynthLoop, NotesAndEffectsRingOnAcrossTheSeam) {
    using content::synth::SampleBuffer;
    constexpr int kPeriod = 4800;
    constexpr int kRepeats = 3;
    constexpr long kNoteAt = 4000;  // rings 0.09 s: well past the end
    constexpr content::synth::Sweep kNote{900.0f, 300.0f, 0.02f, 0.03f, 0.09f};
    constexpr int kEchoFrames = 1000;
    constexpr float kFeedback = 0.1f;  // what is two periods old has died away
    const auto render = [&](SampleBuffer& b, int periods) {
        for (int p = 0; p < periods; ++p)
            content::synth::sweep(b, kNoteAt + p * kPeriod, kNote, 1.0f, 0.5f);
        const SampleBuffer dry = b;
        content::synth::Echo echo(kEchoFrames, kFeedback, 0.0f);
        b.addWet(dry, echo, 1.0f);
    };
    SampleBuffer loop(2, kPeriod, true);
    render(loop, 1);
    SampleBuffer straight(2, kRepeats * kPeriod);
    render(straight, kRepeats);
    for (int i = 0; i < kPeriod; ++i)
        for (int ch = 0; ch < 2; ++ch)
            ASSERT_NEAR(loop.get(i, ch), straight.get((kRepeats - 1) * kPeriod + i, ch), 1e-4f)
                << "frame " << i << " channel " << ch;
}

TEST(GameSounds, AreMadeOnceAndSharedAndAnUnknownNameIsNone) {
    EXPECT_EQ(content::sound("Fx_Hit"), content::sound("Fx_Hit"));
    engine::LogCapture log;
    EXPECT_EQ(content::sound("Fx_Nothing"), nullptr);
    EXPECT_TRUE(log.contains("No such sound Fx_Nothing"));
}

}  // namespace
