/*
 * Holds the process-wide pointer to the advertising service, which starts at a built-in one that
 * ignores every request.
 */
#include "platform/AdService.h"

namespace platform {

namespace {
class NoAds : public AdService {
public:
    void initialize(const std::string&) override {}
    RewardedVideo& rewardBasedVideo() override { return video_; }

private:
    class NoVideo : public RewardedVideo {
    public:
        void load(const Request&, const std::string&) override {}
        bool isLoaded() const override { return false; }
        void show() override {}
    };
    NoVideo video_;
};
NoAds g_none;
AdService* g_current = &g_none;
}  // namespace

AdService& AdService::current() {
    return *g_current;
}
void AdService::install(AdService* service) {
    // Only the pointer changes: the replaced service is not deleted, and handlers added to its
    // video's events stay there.
    g_current = service ? service : &g_none;
}

}  // namespace platform
