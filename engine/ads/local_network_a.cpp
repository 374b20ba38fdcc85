/*
 * Plays network A with house adverts. Loading fills a format's slot and starts a wait; tick turns
 * a pending slot into a loaded one once its time has come and the cap allows; a show then puts a
 * tree from the shared house into the scene. Each format has its own slot, but the cap is shared,
 * so showing one holds back new adverts in the others. initialize must come before a load.
 */
#include "engine/ads/local_networks.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

LocalNetworkA::LocalNetworkA(std::shared_ptr<LocalAdHouse> house) : LocalNetworkBase(std::move(house)) {}

LocalNetworkA::~LocalNetworkA() {
    // The tree lives in the scene, so without this the strip would outlast the network that put it
    // up.
    if (Node* node = banner_.get()) node->destroy();
}

void LocalNetworkA::initialize(const std::string&) {
    initialized_ = true;
}

void LocalNetworkA::load(Slot& slot, AdEvents& events, AdFormat format, const std::string& unit) {
    record(AdRecordKind::Requested, format, unit);
    // Drops whatever the slot held, pending or loaded, even if the load then fails for want of
    // initialize.
    slot = Slot{unit, false, false, 0};
    if (!initialized_) {
        post([&events] { fire(events.onFailedToLoad, std::string(kNotInitializedReason)); });
        return;
    }
    slot.pending = true;
    slot.readyAt = now() + house_->settings().loadDelay;
}

void LocalNetworkA::answer(Slot& slot, AdEvents& events) {
    if (!slot.pending || now() + SceneClock::kEpsilon < slot.readyAt) return;
    // A load that comes back while the cap holds waits it out, so a child is spared adverts without the
    // game losing its adverts for good (it does not retry a failed load).
    if (house_->capped(now())) {
        // With a quiet start of 60 s, a load ready at 2 s moves to 60 and is tried again then.
        // While the house is switched off this time may already be past, so the slot is tried at
        // each tick.
        slot.readyAt = house_->capEndsAt();
        return;
    }
    slot.pending = false;
    slot.loaded = true;
    post([&events] { fire(events.onLoaded); });
}

void LocalNetworkA::tick() {
    answer(bannerSlot_, bannerEvents);
    answer(interstitial_, interstitialEvents);
    answer(rewarded_, rewardedEvents);
}

void LocalNetworkA::showFullScreen(Slot& slot, AdEvents& events, AdFormat format) {
    if (!slot.loaded) {
        log::info(std::string("ads: network A has no ") + adFormatName(format) + " loaded to show");
        return;
    }
    slot.loaded = false;  // an advert is shown once
    // The cap may have begun after the load was answered, through another format or network; the
    // slot is spent all the same, so the game must load again.
    if (house_->capped(now())) {
        post([&events] { fire(events.onFailedToLoad, std::string(kFrequencyCapReason)); });
        return;
    }
    const bool rewarded = format == AdFormat::Rewarded;
    auto closed = [this, &events, rewarded] {
        if (rewarded)
            post([this] {
                fire(rewardedEvents.onRewarded, std::string(kLocalRewardType), kLocalRewardAmount);
            });
        post([&events] { fire(events.onClosed); });
    };
    if (!showAdvert(scene(), closed)) {
        post([&events] { fire(events.onFailedToLoad, std::string(kNoSceneReason)); });
        return;
    }
    record(AdRecordKind::Shown, format, slot.unit);
    post([&events] { fire(events.onOpened); });
}

void LocalNetworkA::loadInterstitial(const std::string& adUnitId) {
    load(interstitial_, interstitialEvents, AdFormat::Interstitial, adUnitId);
}
bool LocalNetworkA::isInterstitialLoaded() {
    return interstitial_.loaded && !house_->capped(now());
}
void LocalNetworkA::showInterstitial() {
    showFullScreen(interstitial_, interstitialEvents, AdFormat::Interstitial);
}

void LocalNetworkA::loadRewarded(const std::string& adUnitId) {
    load(rewarded_, rewardedEvents, AdFormat::Rewarded, adUnitId);
}
bool LocalNetworkA::isRewardedLoaded() {
    return rewarded_.loaded && !house_->capped(now());
}
void LocalNetworkA::showRewarded() {
    showFullScreen(rewarded_, rewardedEvents, AdFormat::Rewarded);
}

void LocalNetworkA::loadBanner(const std::string& adUnitId, BannerPosition position) {
    destroyBanner();  // a new banner replaces the old one, as on a phone
    bannerPosition_ = position;
    load(bannerSlot_, bannerEvents, AdFormat::Banner, adUnitId);
}

void LocalNetworkA::showBanner() {
    if (Node* node = banner_.get()) {
        // The same banner again: hiding and showing it between screens is not a new advert.
        node->setActive(true);
        return;
    }
    if (!bannerSlot_.loaded) {
        log::info("ads: network A has no banner loaded to show");
        return;
    }
    Scene* s = scene();
    if (!s || house_->capped(now())) {
        bannerSlot_.loaded = false;
        const std::string reason = s ? kFrequencyCapReason : kNoSceneReason;
        post([this, reason] { fire(bannerEvents.onFailedToLoad, reason); });
        return;
    }
    // The house marks the cap itself for full-screen adverts but not for banners; with minInterval
    // 30, a banner shown at 100 s holds back new adverts until 130 s.
    house_->markShown(now());
    banner_ = house_->showBanner(*s, bannerPosition_);
    record(AdRecordKind::Shown, AdFormat::Banner, bannerSlot_.unit);
}

void LocalNetworkA::hideBanner() {
    if (Node* node = banner_.get()) node->setActive(false);
}

void LocalNetworkA::destroyBanner() {
    if (Node* node = banner_.get()) node->destroy();
    banner_ = nullptr;
    // Clearing the slot also drops a pending load, so tick no longer answers it.
    bannerSlot_ = Slot{};
}

}  // namespace engine
