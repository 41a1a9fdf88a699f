// The sound device's side of the hand-over: what the callback plays when the game loop keeps
// up and when it stalls, and the dummy driver when no device opens.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "backend/AudioOutput.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"

namespace {

constexpr float kLevel = 0.5f;
constexpr int kCallbackFrames = backend::AudioOutput::kDeviceFrames;

// One call of the device's callback, as SDL makes it.
std::vector<float> callback(engine::Audio& audio) {
    std::vector<float> out(static_cast<std::size_t>(kCallbackFrames) * engine::Audio::kChannels,
                           -7.0f);
    backend::AudioOutput::fill(&audio, reinterpret_cast<Uint8*>(out.data()),
                               static_cast<int>(out.size() * sizeof(float)));
    return out;
}

TEST(AudioHandOver, AStalledGameLoopGivesSilenceNotOldOrHalfMixedSound) {
    engine::Engine e({});
    auto& audio = e.system<engine::Audio>();
    auto& source = e.createObject("hum").addComponent<engine::AudioSource>();
    source.clip = std::make_shared<engine::AudioClip>(engine::AudioClip::fromFloats(
        "flat", 1, std::vector<float>(engine::AudioClip::kSampleRate, kLevel)));
    source.loop = true;
    source.play();
    audio.attachDevice();  // what AudioOutput does once its device is open
    for (int i = 0; i < 3; ++i) e.runFrame(1.0 / 60.0);
    const int queued = audio.queuedFrames();
    ASSERT_GT(queued, kCallbackFrames);

    // The loop stalls: the device drains what was mixed, every frame of it once, then silence.
    float level = 0.0f;
    int soundFrames = 0;
    bool silent = false;
    for (int call = 0; call < 2 * queued / kCallbackFrames + 4; ++call) {
        const std::vector<float> out = callback(audio);
        for (std::size_t i = 0; i < out.size(); i += engine::Audio::kChannels) {
            if (out[i] == 0.0f && out[i + 1] == 0.0f) {
                silent = true;
                continue;
            }
            ASSERT_FALSE(silent) << "sound after the silence began";
            if (level == 0.0f) level = out[i];
            ASSERT_GT(level, 0.0f);
            ASSERT_EQ(out[i], level);
            ASSERT_EQ(out[i + 1], level);
            ++soundFrames;
        }
    }
    EXPECT_EQ(soundFrames, queued);
    EXPECT_TRUE(silent);

    // The loop comes back: so does the sound.
    e.runFrame(1.0 / 60.0);
    EXPECT_EQ(callback(audio)[0], level);
    audio.detachDevice();
}

TEST(AudioHandOver, WithoutASoundDeviceTheDummyDriverTakesOverWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-sound-system", 1);
    engine::Engine e({});
    auto& audio = e.system<engine::Audio>();
    {
        engine::LogCapture log;
        backend::AudioOutput output(audio);
        EXPECT_TRUE(output.isOpen());
        EXPECT_STREQ(output.driver(), "dummy");
        EXPECT_TRUE(audio.deviceAttached());
        EXPECT_EQ(log.lines().size(), 1u);
    }
    EXPECT_FALSE(audio.deviceAttached());
    unsetenv("SDL_AUDIODRIVER");
    SDL_ClearHints();
}

}  // namespace
