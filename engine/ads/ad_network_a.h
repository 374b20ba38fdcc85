#pragma once
// Network A: banners, interstitials and rewarded videos, each loaded by ad unit id. One advert of each
// format at a time; loading again replaces the one before. Events come per format through std::function
// slots that the game's advert service sets; an unset slot is skipped. See ad_client.h for when callbacks
// arrive and why they must be guarded.
#include <functional>
#include <string>

#include "engine/ads/ad_client.h"

namespace engine {

enum class BannerPosition : int { Top = 0, Bottom = 1 };

struct AdEvents {
    std::function<void()> onLoaded;
    std::function<void(const std::string& reason)> onFailedToLoad;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void()> onLeftApplication;
};

struct RewardedAdEvents : AdEvents {
    // The player earned the reward; comes before onClosed.
    std::function<void(const std::string& type, int amount)> onRewarded;
};

class AdNetworkA : public AdClient {
public:
    AdEvents bannerEvents;
    AdEvents interstitialEvents;
    RewardedAdEvents rewardedEvents;

    virtual void initialize(const std::string& appId) = 0;

    virtual void loadBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void destroyBanner() = 0;

    virtual void loadInterstitial(const std::string& adUnitId) = 0;
    virtual bool isInterstitialLoaded() = 0;
    virtual void showInterstitial() = 0;

    virtual void loadRewarded(const std::string& adUnitId) = 0;
    virtual bool isRewardedLoaded() = 0;
    virtual void showRewarded() = 0;
};

}  // namespace engine
