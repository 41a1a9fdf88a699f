#include "platform/SimulatedAdService.h"

#include <algorithm>

namespace platform {

namespace {
// Keeps the service's draws apart from the shared generator's under the same seed.
constexpr std::uint64_t kSeedSalt = 0xad5e77ed5eedULL;
}  // namespace

SimulatedAdService::SimulatedAdService(engine::Engine& engine)
    : engine_(engine), random_(engine.config().seed ^ kSeedSalt) {}

void SimulatedAdService::initialize(const std::string& appId) {
    appId_ = appId;
}

void SimulatedAdService::Video::load(const Request&, const std::string& adUnitId) {
    SimulatedAdService& s = service_;
    // One load at a time, and none over a video that is ready or playing.
    if (s.state_ != State::Empty) return;
    s.state_ = State::Loading;
    s.adUnitId_ = adUnitId;
    ++s.loadsStarted_;
    s.readyAt_ = s.now() + s.random_.range(s.loadSecondsMin, s.loadSecondsMax);
    // Without the application identifier or an ad unit the network has nothing to give.
    s.loadFails_ = s.appId_.empty() || adUnitId.empty() || s.random_.value() < s.failureChance;
}

void SimulatedAdService::Video::show() {
    SimulatedAdService& s = service_;
    if (s.state_ != State::Loaded) return;
    s.state_ = State::Showing;
    s.shownAt_ = s.now();
    s.post(&RewardedVideo::OnAdOpening);
    s.post(&RewardedVideo::OnAdStarted);
}

float SimulatedAdService::secondsLeft() const {
    if (!showing()) return 0.0f;
    return std::max(0.0f, videoSeconds - static_cast<float>(now() - shownAt_));
}

float SimulatedAdService::playedShare() const {
    if (!showing() || videoSeconds <= 0.0f) return 0.0f;
    return std::clamp(static_cast<float>(now() - shownAt_) / videoSeconds, 0.0f, 1.0f);
}

void SimulatedAdService::closeVideo() {
    if (!showing()) return;
    state_ = State::Empty;
    post(&RewardedVideo::OnAdClosed);
}

void SimulatedAdService::advance() {
    if (state_ == State::Loading && now() >= readyAt_) {
        state_ = loadFails_ ? State::Empty : State::Loaded;
        post(loadFails_ ? &RewardedVideo::OnAdFailedToLoad : &RewardedVideo::OnAdLoaded);
    }
    if (showing() && secondsLeft() <= 0.0f) {
        state_ = State::Empty;
        post(&RewardedVideo::OnAdRewarded);
        post(&RewardedVideo::OnAdClosed);
    }
    // A listener may start something that posts again; that waits for the next frame.
    delivering_.swap(pending_);
    for (Notification n : delivering_) (video_.*n).raise();
    delivering_.clear();
}

}  // namespace platform
