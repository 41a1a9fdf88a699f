/*
 * Runs the rewarded video from loading to outcome. Starting it initialises the service, asks for a
 * first load and subscribes to the service's events and the bridge's request; the update step then
 * repeats the load request on a timer. Opening, reward and close notifications move the bridge's
 * status along, and the close also raises this class's own event. Destroying the handler removes
 * its subscriptions.
 */
#include "platform/RewardAdsHandler.h"

#include "platform/KivoBridge.h"

// Call this before the start step, which hands adId to the service; rewardVideoId is read again at
// every load.
void RewardAdsHandler::setIdentifiers(std::string applicationId, std::string rewardVideoAdUnitId) {
    adId = std::move(applicationId);
    rewardVideoId = std::move(rewardVideoAdUnitId);
}

void RewardAdsHandler::onCreate() {
    // A later copy stops here, so instance keeps pointing at the first handler.
    if (!keepAcrossLoadsUnless(instance.get())) return;
    instance = this;
}

void RewardAdsHandler::onStart() {
    platform::AdService& ads = platform::AdService::current();
    ads.initialize(adId);
    rewardBasedVideo = &ads.rewardBasedVideo();
    // Asking before subscribing loses nothing the handler acts on, since its loaded and
    // load-failed handlers are empty.
    LoadRewardVideoAd();
    // In the order the service's notifications are listed: loaded, load failed, opening,
    // started, rewarded, closed, left application.
    platform::AdService::RewardedVideo& video = *rewardBasedVideo;
    // Records the event with the id that add returned, because removal needs both. The lambda
    // captures this, so it must be removed before the handler goes away.
    auto subscribe = [this](engine::Event& event, void (RewardAdsHandler::*handler)()) {
        subscriptions_.push_back({&event, event.add([this, handler] { (this->*handler)(); })});
    };
    subscribe(video.OnAdLoaded, &RewardAdsHandler::HandleRewardBasedVideoLoaded);
    subscribe(video.OnAdFailedToLoad, &RewardAdsHandler::HandleRewardBasedVideoFailedToLoad);
    subscribe(video.OnAdOpening, &RewardAdsHandler::HandleRewardBasedVideoOpened);
    subscribe(video.OnAdStarted, &RewardAdsHandler::HandleRewardBasedVideoStarted);
    subscribe(video.OnAdRewarded, &RewardAdsHandler::HandleRewardBasedVideoRewarded);
    subscribe(video.OnAdClosed, &RewardAdsHandler::HandleRewardBasedVideoClosed);
    subscribe(video.OnAdLeavingApplication,
              &RewardAdsHandler::HandleRewardBasedVideoLeftApplication);
    subscribe(KivoBridge::OnLaunchRewardVideoAd, &RewardAdsHandler::ShowRewardVideoAd);
}

void RewardAdsHandler::onUpdate() {
    // Game time: a slowed game asks less often.
    _time += engine().time().deltaTime;
    // The comparison is strict: with steps of 0.5 s and a limit of 5, the tenth frame reaches 5.0
    // and waits, and the eleventh, at 5.5, asks and restarts from zero.
    if (_time > static_cast<float>(INVOKE_REWARD_AD_TIME)) {
        _time = 0.0f;
        LoadRewardVideoAd();
    }
}

void RewardAdsHandler::onDestroy() {
    unsubscribe();
}

void RewardAdsHandler::unsubscribe() {
    for (const Subscription& s : subscriptions_) s.event->remove(s.id);
    subscriptions_.clear();
}

void RewardAdsHandler::LoadRewardVideoAd() {
    if (!rewardBasedVideo || rewardBasedVideo->isLoaded()) return;
    rewardBasedVideo->load(platform::AdService::Request{}, rewardVideoId);
}

void RewardAdsHandler::ShowRewardVideoAd() {
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) rewardBasedVideo->show();
}

// Clears the previous outcome. Without this, an untaken giveReward would survive the next video
// being closed early and be granted for it.
void RewardAdsHandler::HandleRewardBasedVideoOpened() {
    KivoBridge::rewardVideoStatus = RewardVideoStatus::none;
}

void RewardAdsHandler::HandleRewardBasedVideoRewarded() {
    KivoBridge::rewardVideoStatus = RewardVideoStatus::completeWatched;
}

void RewardAdsHandler::HandleRewardBasedVideoClosed() {
    RewardVideoStatus& status = KivoBridge::rewardVideoStatus;
    // A second close before the race flow has taken an earned reward keeps it: the player
    // watched the video to the end.
    if (status == RewardVideoStatus::completeWatched || status == RewardVideoStatus::giveReward)
        status = RewardVideoStatus::giveReward;
    else
        status = RewardVideoStatus::dontGiveReward;
    // Raised after the status is settled, so a listener that reads it sees the final outcome.
    OnRewardVideoClosed.raise();
}
