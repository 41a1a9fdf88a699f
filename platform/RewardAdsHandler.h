#pragma once
// The one component that drives the rewarded video through the advertising service. It
// initialises the service with the application identifier, keeps a video loaded by asking for
// a load every INVOKE_REWARD_AD_TIME seconds of game time, shows the video when the bridge asks
// for it, and turns the service's notifications into KivoBridge::rewardVideoStatus. It lives on
// an object that survives scene loads, so one handler serves every run; a later copy removes
// itself when it is created, and ShowRewardVideoAd stays subscribed to the bridge exactly once.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Event.h"
#include "platform/AdService.h"

class RewardAdsHandler : public engine::Component {
public:
    // The identifiers the handler starts with when the settings give none.
    static constexpr const char* kDefaultAdId = "skidra-sim-app~0001";
    static constexpr const char* kDefaultRewardVideoId = "skidra-sim-reward/0001";

    int INVOKE_REWARD_AD_TIME = 5;  // seconds of game time between load attempts
    platform::AdService::RewardedVideo* rewardBasedVideo = nullptr;  // the service's, from start
    static inline engine::Ref<RewardAdsHandler> instance;
    // Raised whenever a video closes; the reward itself is taken from the bridge's status.
    static inline engine::Event OnRewardVideoClosed;

    // The network's identifiers of the game and of its rewarded-video ad unit: scene data,
    // filled from the settings before the handler starts.
    void setIdentifiers(std::string applicationId, std::string rewardVideoAdUnitId);

    // Shows the loaded video; nothing without one.
    void ShowRewardVideoAd();

    void HandleRewardBasedVideoLoaded() {}
    void HandleRewardBasedVideoFailedToLoad() {}  // the load timer asks again
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted() {}
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication() {}

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void LoadRewardVideoAd();
    // Every subscription of the started handler, so it leaves nothing behind when it goes.
    void unsubscribe();

    std::string adId = kDefaultAdId;
    std::string rewardVideoId = kDefaultRewardVideoId;
    float _time = 0.0f;
    struct Subscription {
        engine::Event* event;
        engine::Event::Id id;
    };
    std::vector<Subscription> subscriptions_;
};
