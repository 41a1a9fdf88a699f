#pragma once
// An advertising service that behaves like a phone's, for --mobile and the tests: loads take a
// while and sometimes fail, a shown video plays for videoSeconds and is either watched to the
// end (rewarded, then closed) or closed early by the player (closed only). The notifications
// come in the order a real service sends them and reach the game in the engine's frame (its
// advance step), on the game thread.
//
// It runs on real time: a phone's advert plays on while the game behind it stands still. On the
// fixed frame clock real time is the frame count, so runs stay the same from one to the next.
// Its own random generator is seeded from the run's seed: whether a load fails never changes
// what the game's shared generator gives the race.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/Random.h"
#include "platform/AdService.h"

namespace platform {

class SimulatedAdService : public engine::EngineSystem, public AdService {
public:
    static constexpr float kVideoSeconds = 15.0f;
    static constexpr float kLoadSecondsMin = 1.0f;
    static constexpr float kLoadSecondsMax = 3.0f;
    static constexpr float kFailureChance = 0.25f;

    explicit SimulatedAdService(engine::Engine& engine);

    // How it behaves; tests set their own. Seconds are real seconds.
    float videoSeconds = kVideoSeconds;
    float loadSecondsMin = kLoadSecondsMin;
    float loadSecondsMax = kLoadSecondsMax;
    float failureChance = kFailureChance;  // of every load, from 0 to 1

    void initialize(const std::string& appId) override;
    RewardedVideo& rewardBasedVideo() override { return video_; }

    // --- the player's side of a shown video, for the panel that draws it ---
    bool showing() const { return state_ == State::Showing; }
    // Of the shown video: real seconds still to play, and the share played, from 0 to 1.
    float secondsLeft() const;
    float playedShare() const;
    // The panel's close control: the video ends now, without its reward.
    void closeVideo();

    // --- for inspection ---
    const std::string& appId() const { return appId_; }
    bool loading() const { return state_ == State::Loading; }
    int loadsStarted() const { return loadsStarted_; }
    const std::string& lastAdUnitId() const { return adUnitId_; }

    void advance() override;

private:
    enum class State { Empty, Loading, Loaded, Showing };
    using Notification = engine::Event RewardedVideo::*;

    class Video : public RewardedVideo {
    public:
        explicit Video(SimulatedAdService& service) : service_(service) {}
        void load(const Request& request, const std::string& adUnitId) override;
        bool isLoaded() const override { return service_.state_ == State::Loaded; }
        void show() override;

    private:
        SimulatedAdService& service_;
    };

    double now() const { return engine_.time().realtime; }
    void post(Notification n) { pending_.push_back(n); }

    engine::Engine& engine_;
    engine::Random random_;
    Video video_{*this};
    std::string appId_;
    std::string adUnitId_;
    State state_ = State::Empty;
    bool loadFails_ = false;
    double readyAt_ = 0.0;  // when the load under way ends
    double shownAt_ = 0.0;
    int loadsStarted_ = 0;
    std::vector<Notification> pending_;
    std::vector<Notification> delivering_;
};

}  // namespace platform
