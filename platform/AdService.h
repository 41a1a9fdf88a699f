#pragma once
// The mobile advertising service as the game sees it: initialised with the application
// identifier, it offers one rewarded-video object that loads a video for an ad unit, says
// whether one is loaded, shows it, and tells what happens through seven notifications. Every
// notification reaches the game on the game thread, inside an engine frame.
//
// Game code reaches the service through AdService::current(), which is never null: until one is
// installed it is a service with no videos at all (a machine without an advertising network),
// whose loads never finish and which never notifies.
#include <string>

#include "engine/Event.h"

namespace platform {

class AdService {
public:
    // A plain ad request: no keywords, no targeting.
    struct Request {};

    // The service's single rewarded-video object.
    class RewardedVideo {
    public:
        virtual ~RewardedVideo() = default;
        // Starts loading a video for `adUnitId`; the outcome comes as OnAdLoaded or
        // OnAdFailedToLoad.
        virtual void load(const Request& request, const std::string& adUnitId) = 0;
        virtual bool isLoaded() const = 0;
        // Shows the loaded video; nothing without one.
        virtual void show() = 0;

        // In the order a shown video sends them: opening, started, then rewarded (watched to
        // the end) and closed; left-application when the player follows the advert out.
        engine::Event OnAdLoaded;
        engine::Event OnAdFailedToLoad;
        engine::Event OnAdOpening;
        engine::Event OnAdStarted;
        engine::Event OnAdRewarded;
        engine::Event OnAdClosed;
        engine::Event OnAdLeavingApplication;
    };

    virtual ~AdService() = default;
    virtual void initialize(const std::string& appId) = 0;
    virtual RewardedVideo& rewardBasedVideo() = 0;

    static AdService& current();
    // Makes `service` the current one (null: the one without videos); it must outlive its use.
    static void install(AdService* service);
};

}  // namespace platform
