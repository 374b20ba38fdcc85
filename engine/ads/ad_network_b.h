#pragma once
// Network B: interstitials cached by location ("main menu", "day end"). The delegate's slots are
// std::function values set by the game's advert service; an unset slot is skipped, and an unset
// shouldDisplayInterstitial means "yes". See ad_client.h for when callbacks arrive and why they must be
// guarded.
#include <functional>
#include <string>

#include "engine/ads/ad_client.h"

namespace engine {

struct AdNetworkBDelegate {
    std::function<void(const std::string& location)> didCacheInterstitial;
    std::function<void(const std::string& location, const std::string& error)> didFailToLoadInterstitial;
    std::function<void(const std::string& location)> didClickInterstitial;
    std::function<void(const std::string& location)> didDismissInterstitial;
    // Asked just before a cached interstitial goes on screen; false cancels that show.
    std::function<bool(const std::string& location)> shouldDisplayInterstitial;
};

class AdNetworkB : public AdClient {
public:
    AdNetworkBDelegate delegate;

    // The signature is a secret of the app's account: implementations never log, record or show it.
    virtual void start(const std::string& appId, const std::string& appSignature) = 0;
    virtual void cacheInterstitial(const std::string& location) = 0;
    virtual bool hasInterstitial(const std::string& location) = 0;
    virtual void showInterstitial(const std::string& location) = 0;
};

}  // namespace engine
