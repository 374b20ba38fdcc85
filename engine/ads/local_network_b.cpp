#include "engine/ads/local_networks.h"
#include "engine/core/scene.h"

namespace engine {

LocalNetworkB::LocalNetworkB(std::shared_ptr<LocalAdHouse> house) : LocalNetworkBase(std::move(house)) {}

LocalNetworkB::~LocalNetworkB() = default;

void LocalNetworkB::start(const std::string&, const std::string&) {
    started_ = true;
}

void LocalNetworkB::fail(const std::string& location, const std::string& error) {
    post([this, location, error] { fire(delegate.didFailToLoadInterstitial, location, error); });
}

void LocalNetworkB::cacheInterstitial(const std::string& location) {
    record(AdRecordKind::Requested, AdFormat::Interstitial, location);
    if (!started_) {
        fail(location, kNotStartedReason);
        return;
    }
    // Asking again while one is cached loads afresh; the cached one stays usable meanwhile.
    Location& l = locations_[location];
    l.pending = true;
    l.readyAt = now() + house_->settings().loadDelay;
}

void LocalNetworkB::tick() {
    const double t = now();
    for (auto& [location, l] : locations_) {
        if (!l.pending || t + SceneClock::kEpsilon < l.readyAt) continue;
        if (house_->capped(t)) {  // waits out the cap, as network A's loads do
            l.readyAt = house_->capEndsAt();
            continue;
        }
        l.pending = false;
        l.cached = true;
        post([this, location = location] { fire(delegate.didCacheInterstitial, location); });
    }
}

bool LocalNetworkB::hasInterstitial(const std::string& location) {
    auto it = locations_.find(location);
    return it != locations_.end() && it->second.cached && !house_->capped(now());
}

void LocalNetworkB::showInterstitial(const std::string& location) {
    auto it = locations_.find(location);
    if (it == locations_.end() || !it->second.cached) {
        fail(location, kNothingCachedReason);
        return;
    }
    post([this, location] { present(location); });
}

void LocalNetworkB::present(const std::string& location) {
    // Looked up again at each step: the delegate may cache or show other locations while it is asked.
    if (!locations_[location].cached) {
        fire(delegate.didFailToLoadInterstitial, location, std::string(kNothingCachedReason));
        return;
    }
    if (house_->capped(now())) {
        locations_[location].cached = false;
        fire(delegate.didFailToLoadInterstitial, location, std::string(kFrequencyCapReason));
        return;
    }
    // A cancelled show leaves the advert cached for a better moment.
    if (auto ask = delegate.shouldDisplayInterstitial; ask && !ask(location)) return;
    auto closed = [this, location] {
        post([this, location] { fire(delegate.didDismissInterstitial, location); });
    };
    if (!showAdvert(scene(), closed)) {
        fire(delegate.didFailToLoadInterstitial, location, std::string(kNoSceneReason));
        return;
    }
    locations_[location].cached = false;
    record(AdRecordKind::Shown, AdFormat::Interstitial, location);
}

}  // namespace engine
