#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Log.h"
#include "engine/OutputStream.h"
#include "engine/audio/ClipPages.h"

namespace engine {

namespace {

constexpr float kToInt16 = 32767.0f;

void putLE(std::string& f, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f += static_cast<char>((v >> (8 * i)) & 0xff);
}

}  // namespace

// Members are initialised in declaration order, so frames_ is worked out from channels_ and from
// the size of samples before samples is moved away. The resize drops a trailing partial frame: 7
// stereo values make 3 frames, and 6 values are kept.
AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      channels_(std::clamp(channels, 1, kMaxChannels)),
      frames_(static_cast<int>(samples.size() / static_cast<std::size_t>(channels_))),
      samples_(std::move(samples)) {
    samples_.resize(static_cast<std::size_t>(frames_) * channels_);
}

AudioClip::AudioClip(std::string name, int channels, std::shared_ptr<const ClipPages> pages)
    : name_(std::move(name)),
      channels_(std::clamp(channels, 1, kMaxChannels)),
      frames_(static_cast<int>(pages->size() / static_cast<std::size_t>(channels_))),
      pages_(std::move(pages)) {}

AudioClip AudioClip::fromFloats(std::string name, int channels, std::span<const float> samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * kToInt16));
    });
    return AudioClip(std::move(name), channels, std::move(pcm));
}

std::shared_ptr<const AudioClip> AudioClip::later(std::string name, int channels, int frames,
                                                  Maker make) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->channels_ = std::clamp(channels, 1, kMaxChannels);
    clip->frames_ = std::max(0, frames);
    clip->later_ = std::make_unique<Later>();
    clip->later_->make = std::move(make);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::growing(std::string name, int channels, int frames) {
    auto clip = std::make_shared<AudioClip>(
        std::move(name), channels,
        std::vector<std::int16_t>(
            static_cast<std::size_t>(std::max(0, frames) * std::clamp(channels, 1, kMaxChannels))));
    clip->growing_ = std::make_unique<std::atomic<int>>(0);
    return clip;
}

void AudioClip::append(std::span<const std::int16_t> samples) {
    const int made = framesMade();
    const int frames = std::min(static_cast<int>(samples.size()) / channels_, frames_ - made);
    std::copy_n(samples.begin(), static_cast<std::size_t>(frames) * channels_,
                samples_.begin() + static_cast<std::ptrdiff_t>(made) * channels_);
    // Published after the copy: a voice reads no sample before it is there.
    if (growing_) growing_->store(made + frames, std::memory_order_release);
}

void AudioClip::makeOnce() const {
    if (!later_) return;
    std::call_once(later_->once, [this] {
        AudioClip made = later_->make();
        const std::size_t promised = static_cast<std::size_t>(frames_) * channels_;
        if (made.pages_ && made.pages_->size() == promised) {
            pages_ = std::move(made.pages_);
        } else {
            samples_ = made.pages_ ? std::vector(made.samples().begin(), made.samples().end())
                                   : std::move(made.samples_);
            // Nothing made is a maker that gave up (the process ends): silence, no news.
            if (!samples_.empty() && samples_.size() != promised)
                warn("Sound " + name_ + " was made " + std::to_string(samples_.size()) +
                     " samples long, not " + std::to_string(promised));
            samples_.resize(promised);
        }
        later_->make = nullptr;  // what it held is no longer needed
        later_->made.store(true, std::memory_order_release);
        laterMade_.fetch_add(1, std::memory_order_relaxed);
    });
}

std::span<const std::int16_t> AudioClip::samples() const {
    makeOnce();
    if (!pages_) return samples_;
    pages_->read(0, pages_->size());
    return {pages_->data(), pages_->size()};
}

const std::int16_t* AudioClip::framesAt(int first, int count, bool loop) const {
    makeOnce();
    if (!pages_) return samples_.data();
    const auto at = [this](int frame) { return static_cast<std::size_t>(frame) * channels_; };
    pages_->read(at(first), at(count));
    // For a looping clip of 1000 frames, first 990 and count 20 run 10 frames past the end, so
    // frames 0 to 9 are read as well.
    if (loop && first + count > frames_) pages_->read(0, at(first + count - frames_));
    return pages_->data();
}

bool AudioClip::saveWav(const std::string& path, std::string& error) const {
    constexpr int kBytesPerSample = 2;
    constexpr int kFmtChunkSize = 16;
    constexpr int kPcmFormat = 1;
    constexpr int kHeaderRest = 36;  // RIFF size counts everything after its own field
    const std::span<const std::int16_t> pcm = samples();
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * kBytesPerSample);
    std::string f;
    f.reserve(kHeaderRest + 8 + dataBytes);
    f += "RIFF";
    putLE(f, kHeaderRest + dataBytes, 4);
    f += "WAVEfmt ";
    putLE(f, kFmtChunkSize, 4);
    putLE(f, kPcmFormat, 2);
    putLE(f, channels_, 2);
    putLE(f, kSampleRate, 4);
    putLE(f, kSampleRate * channels_ * kBytesPerSample, 4);
    putLE(f, channels_ * kBytesPerSample, 2);
    putLE(f, kBytesPerSample * 8, 2);
    f += "data";
    putLE(f, dataBytes, 4);
    for (std::int16_t s : pcm) putLE(f, static_cast<std::uint16_t>(s), 2);
    return writeOutput(path, f, error);
}

}  // namespace engine
