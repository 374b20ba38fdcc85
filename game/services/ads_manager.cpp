/*
 * Connects the game to three advert networks through one surviving service. On creation the
 * service records itself, and at start it applies the parents' switches, starts the enabled
 * networks and loads adverts ahead of need. A show request walks a priority order and goes to the
 * first network that has something ready. Results come back through wrappers that check the
 * service still lives; they write log lines, and a close on network A or B also loads the next
 * advert. Recording has to come before enabling and starting, since both do nothing for a service
 * that is not the recorded one.
 */
#include "game/services/ads_manager.h"

#include <memory>
#include <type_traits>

#include "engine/ads/ad_networks.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/platform/application.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/selection.h"
#include "game/services/parent_switches.h"

namespace game {

namespace {

constexpr const char* kTagA = "NetworkA >> ";
constexpr const char* kTagB = "NetworkB >> ";
constexpr const char* kTagC = "NetworkC >> ";
constexpr const char* kTagLinks = "AdsManager >> ";

// How each network C result is written down; nothing acts on any of them.
struct ResultLine {
    engine::ShowResult result;
    engine::LogLevel level;
    // Two wordings of the same result: the first for a plain video, the second for a rewarded one.
    const char* video;
    const char* rewarded;
};
constexpr ResultLine kResultLines[] = {
    {engine::ShowResult::Finished, engine::LogLevel::Info, "video finished",
     "rewarded video finished: the player should be rewarded"},
    {engine::ShowResult::Skipped, engine::LogLevel::Warning, "video skipped",
     "rewarded video skipped: the player should not be rewarded"},
    {engine::ShowResult::Failed, engine::LogLevel::Error, "video failed",
     "rewarded video failed: the player should not be rewarded"},
};

const ResultLine& lineFor(engine::ShowResult result) {
    for (const ResultLine& line : kResultLines) {
        if (line.result == result) return line;
    }
    // A result without a row of its own is reported as a failure, so the Failed row has to stay at
    // index 2.
    return kResultLines[2];
}

// Wraps a member callback so that it runs only while the service lives: the networks keep the callbacks we
// hand them and may call them after the service is gone.
template <class R, class... Params>
auto guarded(AdsManager* service, R (AdsManager::*fn)(Params...)) {
    // The reference is resolved at each call, not when the callback is made, so one that a network
    // keeps for long still notices that the service has gone. The branch is picked at compile time
    // from the return type; here only shouldDisplayInterstitial takes the bool one.
    return [self = engine::Ref<AdsManager>(service), fn](Params... args) -> R {
        AdsManager* live = self.get();
        if constexpr (std::is_same_v<R, bool>) {
            // A service that is gone has no say; the network's own answer to an unset question is yes.
            return live ? (live->*fn)(args...) : true;
        } else {
            if (live) (live->*fn)(args...);
        }
    };
}

// A show's result callback that is heard once: a network repeating a result changes nothing.
engine::ShowResultCallback once(AdsManager* service, void (AdsManager::*fn)(engine::ShowResult)) {
    // The flag lives on the heap so that copies of the callback share it; a plain captured bool
    // would let each copy count for itself. Each show gets a new flag, so a later show is heard
    // again.
    auto heard = std::make_shared<bool>(false);
    return [inner = guarded(service, fn), heard](engine::ShowResult result) {
        // The flag is set before the inner call, so a repeat that arrives while the first result
        // is still being handled is dropped too.
        if (*heard) return;
        *heard = true;
        inner(result);
    };
}

}  // namespace

void AdsManager::reflect(engine::TypeBuilder<AdsManager>& t) {
    t.field("companyName", &AdsManager::companyName)
        .field("productName", &AdsManager::productName)
        .field("bundleIdentifier", &AdsManager::bundleIdentifier)
        .field("version", &AdsManager::version)
        .field("bundleVersionCode", &AdsManager::bundleVersionCode)
        .field("enableNetworkB", &AdsManager::enableNetworkB)
        .field("enableNetworkA", &AdsManager::enableNetworkA)
        .field("enableNetworkC", &AdsManager::enableNetworkC)
        .field("networkBAppId", &AdsManager::networkBAppId)
        .field("networkBAppSignature", &AdsManager::networkBAppSignature)
        .field("setupNetworkABanner", &AdsManager::setupNetworkABanner)
        .field("setupNetworkAInterstitial", &AdsManager::setupNetworkAInterstitial)
        .field("setupNetworkARewardedVideo", &AdsManager::setupNetworkARewardedVideo)
        .field("bannerPosition", &AdsManager::bannerPosition)
        .field("networkABannerID", &AdsManager::networkABannerID)
        .field("networkAInterstitialID", &AdsManager::networkAInterstitialID)
        .field("networkARewardedVideoID", &AdsManager::networkARewardedVideoID)
        .field("networkCAppId", &AdsManager::networkCAppId)
        .field("testMode", &AdsManager::testMode)
        .field("gameID", &AdsManager::gameID)
        .field("moreAppsUrl", &AdsManager::moreAppsUrl)
        .field("rateUsUrl", &AdsManager::rateUsUrl)
        .field("privacyPolicyUrl", &AdsManager::privacyPolicyUrl)
        .field("networkAAppId", &AdsManager::networkAAppId);
    // The network callbacks are not listed here, because they are attached as function objects
    // through guarded() and not looked up by name.
    t.method("ShowAdvert", &AdsManager::ShowAdvert)
        .method("ShowAdvertBCA", &AdsManager::ShowAdvertBCA)
        .method("ShowAdvertABC", &AdsManager::ShowAdvertABC)
        .method("ShowAdvertBAC", &AdsManager::ShowAdvertBAC)
        .method("ShowNetworkAInterstitial", &AdsManager::ShowNetworkAInterstitial)
        .method("showNetworkBInterstitial", &AdsManager::showNetworkBInterstitial)
        .method("ShowNetworkCVideo", &AdsManager::ShowNetworkCVideo)
        .method("ShowNetworkARewardedVideo", &AdsManager::ShowNetworkARewardedVideo)
        .method("ShowNetworkCRewardedVideo", &AdsManager::ShowNetworkCRewardedVideo)
        .method("RateUs", &AdsManager::RateUs)
        .method("MoreApps", &AdsManager::MoreApps)
        .method("PrivacyPolicy", &AdsManager::PrivacyPolicy)
        .method("SetPlayerSettings", &AdsManager::SetPlayerSettings);
}

// Looked up through the scene at each use. The one pointer kept across calls is networkBHeardBy_,
// for detaching.
engine::AdNetworks& AdsManager::networks() const {
    return engine::AdNetworks::of(*scene());
}

// ---- lifecycle ----

void AdsManager::onCreate() {
    // The first service recorded wins. A later one removes itself and its whole object, and
    // returns before it touches any state.
    if (AdsManager* recorded = _instance.recorded(); recorded && recorded != this) {
        // The component goes at once too, so the duplicate gets no first-frame call before its object is
        // gone.
        destroy();
        node()->destroy();
        return;
    }
    // A repeated call on the recorded service stops here, so it cannot wipe the adverts and unit
    // ids already held.
    if (isTheInstance()) return;
    // From here on this is the instance, which onEnable and onStart test before they do anything.
    _instance.record(this);
    interstitial.reset();
    bannerView.reset();
    rewardedVideoAd.reset();
    bannerID.clear();
    interstitialID.clear();
    rewardedVideoID.clear();
    bannerAdPosition = BannerPosition::Top;
    networkBShowing.reset();
}

void AdsManager::onEnable() {
    // Only network B's callbacks follow enabling and disabling. Those of network A are set with
    // each request and stay in place while the service is disabled.
    if (isTheInstance()) attachNetworkBCallbacks();
}

void AdsManager::onDisable() {
    // Only an attached service detaches, so a duplicate leaving never silences the instance.
    detachNetworkBCallbacks();
}

void AdsManager::onStart() {
    if (!isTheInstance()) return;
    // The parents' switches come first, because starting networks A and B below already asks for
    // adverts, and those requests should run under the chosen settings.
    parents::applyToAdverts(*scene(), engine::Preferences::store(*scene()));
    if (enableNetworkB) InitializeNetworkB();
    if (enableNetworkA) InitializeNetworkA();
    if (enableNetworkC) InitializeNetworkC();
}

// ---- set-up ----

void AdsManager::InitializeNetworkB() {
    engine::AdNetworkB& b = networks().b();
    // The signature goes to the network and nowhere else: not into a log line, not into a report.
    b.start(networkBAppId, networkBAppSignature);
    // Filled ahead of the first show request. The readiness check and the show use this same
    // location, so all three have to change together.
    b.cacheInterstitial(kNetworkBDefaultLocation);
}

void AdsManager::InitializeNetworkA() {
    networks().a().initialize(networkAAppId);
    // Each kind of advert has its own switch, and its unit id is copied from the settings into a
    // working field. Requests and later reloads read the working copy, so changing the setting
    // afterwards has no effect on them.
    if (setupNetworkABanner) {
        bannerID = networkABannerID;
        // Every value other than Bottom becomes Top, so an unexpected number in the content still
        // gives a valid position.
        bannerAdPosition =
            bannerPosition == BannerPosition::Bottom ? BannerPosition::Bottom : BannerPosition::Top;
        RequestBanner();
    }
    // With this switch off, `interstitial` stays empty and the readiness check says no without
    // asking the network. ShowAdvert then passes over network A and tries network C.
    if (setupNetworkAInterstitial) {
        interstitialID = networkAInterstitialID;
        RequestInterstitial(interstitialID);
    }
    if (setupNetworkARewardedVideo) {
        rewardedVideoID = networkARewardedVideoID;
        RequestRewardedVideo(rewardedVideoID);
    }
}

void AdsManager::InitializeNetworkC() {
    // Overwrites whatever the content put into gameID: the identifier given to the network is
    // networkCAppId.
    gameID = networkCAppId;
    networks().c().initialize(gameID, testMode);
}

void AdsManager::RequestBanner() {
    // The switch is read from the recorded instance and not from this object, so without an
    // instance no banner is requested.
    AdsManager* shared = instance();
    if (!shared || !shared->setupNetworkABanner) return;
    engine::AdNetworkA& a = networks().a();
    bannerView = NetworkAAdvert{bannerID};
    // Clearing first drops handlers left from an earlier request. The banner then listens for two
    // events only, loaded and failed.
    a.bannerEvents = {};
    a.bannerEvents.onLoaded = guarded(this, &AdsManager::handleBannerLoaded);
    a.bannerEvents.onFailedToLoad = guarded(this, &AdsManager::handleBannerFailedToLoad);
    a.loadBanner(bannerID, bannerAdPosition);
}

void AdsManager::RequestInterstitial(const std::string& adUnitId) {
    engine::AdNetworkA& a = networks().a();
    // A fresh record also starts as not shown, which the close handler relies on to tell a real
    // close from a repeated one.
    interstitial = NetworkAAdvert{adUnitId};
    engine::AdEvents& events = a.interstitialEvents;
    // The order matters: old handlers are cleared, new ones are set, and the load comes last, so
    // that a result reported during the load call is already heard.
    events = {};
    events.onLoaded = guarded(this, &AdsManager::HandleInterstitialLoaded);
    events.onFailedToLoad = guarded(this, &AdsManager::HandleInterstitialFailedToLoad);
    events.onOpened = guarded(this, &AdsManager::HandleInterstitialOpened);
    events.onClosed = guarded(this, &AdsManager::HandleInterstitialClosed);
    events.onLeftApplication = guarded(this, &AdsManager::HandleInterstitialLeftApplication);
    a.loadInterstitial(adUnitId);
}

void AdsManager::RequestRewardedVideo(const std::string& key) {
    engine::AdNetworkA& a = networks().a();
    // Follows the same order as the interstitial: new record, cleared handlers, new handlers, then
    // the load.
    rewardedVideoAd = NetworkAAdvert{key};
    engine::RewardedAdEvents& events = a.rewardedEvents;
    events = {};
    events.onLoaded = guarded(this, &AdsManager::RewardedVideoAdLoaded);
    events.onFailedToLoad = guarded(this, &AdsManager::RewardedVideoAdFailedToLoad);
    // Our client reports one "opened" where a phone's reports opening and then the video's start.
    events.onOpened = [opening = guarded(this, &AdsManager::RewardedVideoAdOpening),
                       started = guarded(this, &AdsManager::RewardedVideoAdStarted)] {
        opening();
        started();
    };
    events.onRewarded = guarded(this, &AdsManager::RewardedVideoAdRewarded);
    events.onClosed = guarded(this, &AdsManager::RewardedVideoAdClosed);
    events.onLeftApplication = guarded(this, &AdsManager::RewardedVideoAdLeavingApplication);
    a.loadRewarded(key);
}

void AdsManager::attachNetworkBCallbacks() {
    // Remembered so that detaching reaches the very object that was attached to, without going
    // through the scene again. Null means not attached.
    networkBHeardBy_ = &networks();
    engine::AdNetworkBDelegate& d = networkBHeardBy_->b().delegate;
    d.didFailToLoadInterstitial = guarded(this, &AdsManager::didFailToLoadInterstitial);
    d.didDismissInterstitial = guarded(this, &AdsManager::didCloseInterstitial);
    d.didCacheInterstitial = guarded(this, &AdsManager::didCacheInterstitial);
    d.didClickInterstitial = guarded(this, &AdsManager::didClickInterstitial);
    d.shouldDisplayInterstitial = guarded(this, &AdsManager::shouldDisplayInterstitial);
}

void AdsManager::detachNetworkBCallbacks() {
    // Replacing the delegate drops all five callbacks at once. The pointer is cleared next, so a
    // second detach does nothing.
    if (networkBHeardBy_) networkBHeardBy_->b().delegate = {};
    networkBHeardBy_ = nullptr;
}

// ---- showing ----

const std::array<AdsManager::SourceSteps, 3> AdsManager::kSources = {{
    {Source::NetworkA, engine::AdNetworkId::A, &AdsManager::networkAInterstitialReady,
     &AdsManager::showNetworkAInterstitialNow},
    {Source::NetworkB, engine::AdNetworkId::B, &AdsManager::networkBInterstitialReady,
     &AdsManager::showNetworkBInterstitialNow},
    {Source::NetworkC, engine::AdNetworkId::C, &AdsManager::networkCVideoReady,
     &AdsManager::ShowNetworkCVideo},
}};

// Asks the networks in the given order, shows the first ready one and notes every answer. For
// ShowAdvert with network A empty and network C ready, the note holds two answers, A with its
// reason and C without one, and names C as the shower; network B is not asked at all.
void AdsManager::showFirstReady(const PriorityOrder& order, const char* operation) {
    engine::AdShowRequest request;
    request.frame = scene()->clock().frame;
    request.time = scene()->time();
    request.operation = operation;
    request.control = engine::UiSelection::of(*scene()).selectedName();
    for (Source source : order) {
        for (const SourceSteps& steps : kSources) {
            // Finds the table row of the wanted source. The priority comes from `order` alone, so
            // the order of rows in kSources does not matter.
            if (steps.source != source) continue;
            const bool ready = (this->*steps.ready)();
            request.asked.push_back({steps.network, ready, ready ? std::string() : notReadyReason(source)});
            if (!ready) continue;
            request.shown = true;
            request.shownBy = steps.network;
            // Noted before the show: a network may call back into the service while it shows.
            networks().noteShowRequest(std::move(request));
            (this->*steps.show)();
            // One request shows at most one advert. Leaving here is also required because
            // `request` has been moved from and must not be noted a second time.
            return;
        }
    }
    // Nothing ready anywhere: the request is dropped, quietly (only the book keeps it).
    networks().noteShowRequest(std::move(request));
}

// Builds the text for the note: first what is lacking, then the network's own hold reason after a
// colon if it gives one. A new Source value needs its own case, because `network` is set only
// inside the switch and is used after it.
std::string AdsManager::notReadyReason(Source source) {
    std::string why;
    const engine::AdClient* network = nullptr;
    switch (source) {
        case Source::NetworkA:
            why = interstitial ? "interstitial not loaded" : "no interstitial requested";
            network = &networks().a();
            break;
        case Source::NetworkB:
            why = std::string("no interstitial cached at '") + kNetworkBDefaultLocation + "'";
            network = &networks().b();
            break;
        case Source::NetworkC:
            why = std::string("placement '") + kNetworkCDefaultPlacement + "' not ready";
            network = &networks().c();
            break;
    }
    const std::string held = network->holdReason();
    return held.empty() ? why : why + ": " + held;
}

void AdsManager::ShowAdvert() {
    // The three operations below spell their order in their names; this one goes A, C, B.
    showFirstReady({Source::NetworkA, Source::NetworkC, Source::NetworkB}, "ShowAdvert");
}
void AdsManager::ShowAdvertBCA() {
    showFirstReady({Source::NetworkB, Source::NetworkC, Source::NetworkA}, "ShowAdvertBCA");
}
void AdsManager::ShowAdvertABC() {
    showFirstReady({Source::NetworkA, Source::NetworkB, Source::NetworkC}, "ShowAdvertABC");
}
void AdsManager::ShowAdvertBAC() {
    showFirstReady({Source::NetworkB, Source::NetworkA, Source::NetworkC}, "ShowAdvertBAC");
}

// Without an interstitial ever requested there is nothing to ask; network A then simply has none ready.
bool AdsManager::networkAInterstitialReady() {
    return interstitial && networks().a().isInterstitialLoaded();
}
bool AdsManager::networkBInterstitialReady() {
    return networks().b().hasInterstitial(kNetworkBDefaultLocation);
}
bool AdsManager::networkCVideoReady() {
    return networks().c().isReady(kNetworkCDefaultPlacement);
}
bool AdsManager::networkARewardedReady() {
    return rewardedVideoAd && networks().a().isRewardedLoaded();
}

void AdsManager::showNetworkAInterstitialNow() {
    // Callers have to check networkAInterstitialReady() first, since that is what ensures there is
    // a record to mark. The mark is set before the show, because a close heard while it is unset
    // counts as a repeat and loads nothing new.
    interstitial->shown = true;
    networks().a().showInterstitial();
}

void AdsManager::showNetworkBInterstitialNow() {
    // Noted before the show for the same reason: didCloseInterstitial ignores a close for a
    // location that is not marked as showing.
    networkBShowing = kNetworkBDefaultLocation;
    networks().b().showInterstitial(kNetworkBDefaultLocation);
}

void AdsManager::showNetworkARewardedNow() {
    // Needs networkARewardedReady() to have said yes, so that the record exists. The mark lets
    // RewardedVideoAdClosed accept the close.
    rewardedVideoAd->shown = true;
    networks().a().showRewarded();
}

void AdsManager::ShowNetworkAInterstitial() {
    if (networkAInterstitialReady()) showNetworkAInterstitialNow();
}

void AdsManager::showNetworkBInterstitial() {
    if (networkBInterstitialReady()) showNetworkBInterstitialNow();
}

void AdsManager::ShowNetworkCVideo() {
    networks().c().show(kNetworkCDefaultPlacement, once(this, &AdsManager::HandleShowVideoResult));
}

// Prefers network A and falls back to network C. With neither ready nothing happens, and unlike
// the priority operations this one leaves no note of the request.
void AdsManager::ShowNetworkARewardedVideo() {
    if (networkARewardedReady()) {
        showNetworkARewardedNow();
    } else if (networkCVideoReady()) {
        ShowNetworkCRewardedVideo();
    }
}

// The mirror image: network C first, then network A. The fallback calls the direct show step and
// not ShowNetworkARewardedVideo, so the two operations cannot call each other in circles.
void AdsManager::ShowNetworkCRewardedVideo() {
    if (networkCVideoReady()) {
        networks().c().show(kNetworkCRewardedPlacement,
                            once(this, &AdsManager::HandleShowRewardedVideoResult));
    } else if (networkARewardedReady()) {
        showNetworkARewardedNow();
    }
}

// ---- links ----

void AdsManager::openSettingLink(const std::string& url, const char* operation) {
    // The application checks the scheme and puts the grown-up gate in front; it logs why it refused.
    if (!engine::Application::of(*scene()).openLink(url)) {
        // The line names the operation and not the link, which is enough to find the setting
        // concerned.
        engine::log::warning(std::string(kTagLinks) + operation +
                             ": the link in the settings was not opened");
    }
}

void AdsManager::RateUs() {
    openSettingLink(rateUsUrl, "RateUs");
}
void AdsManager::MoreApps() {
    openSettingLink(moreAppsUrl, "MoreApps");
}
void AdsManager::PrivacyPolicy() {
    openSettingLink(privacyPolicyUrl, "PrivacyPolicy");
}

// ---- network B callbacks ----

void AdsManager::didFailToLoadInterstitial(const std::string& location, const std::string& error) {
    // An advert that failed is no longer showing, so its mark is removed and a later close for
    // that location is ignored.
    if (networkBShowing == location) networkBShowing.reset();
    engine::log::warning(std::string(kTagB) + "interstitial failed to load at '" + location + "': " + error);
}

void AdsManager::didCloseInterstitial(const std::string& location) {
    // An empty mark equals no location, so this one test covers both cases. After a show the first
    // close matches, clears the mark and asks for a new advert; a second close stops here, so one
    // show leads to one refill.
    if (networkBShowing != location) return;  // not one we showed, or its close was heard already
    networkBShowing.reset();
    engine::log::info(std::string(kTagB) + "interstitial closed at '" + location + "'");
    // Only the default location is refilled, as it is the one this service shows from.
    if (location == kNetworkBDefaultLocation) networks().b().cacheInterstitial(location);
}

void AdsManager::didCacheInterstitial(const std::string& location) {
    engine::log::info(std::string(kTagB) + "interstitial cached at '" + location + "'");
}

void AdsManager::didClickInterstitial(const std::string& location) {
    engine::log::info(std::string(kTagB) + "interstitial clicked at '" + location + "'");
}

// Gives the same answer as guarded() does for a service that has gone, so listening here adds a
// log line and holds nothing back.
bool AdsManager::shouldDisplayInterstitial(const std::string& location) {
    engine::log::info(std::string(kTagB) + "may display interstitial at '" + location + "': yes");
    return true;
}

// ---- network A callbacks ----

void AdsManager::HandleInterstitialLoaded() {
    engine::log::info(std::string(kTagA) + "interstitial loaded");
}

void AdsManager::HandleInterstitialFailedToLoad(const std::string& message) {
    engine::log::warning(std::string(kTagA) + "interstitial failed to load: " + message);
}

void AdsManager::HandleInterstitialOpened() {
    engine::log::info(std::string(kTagA) + "interstitial opened");
}

void AdsManager::HandleInterstitialClosing() {
    engine::log::info(std::string(kTagA) + "interstitial closing");
}

void AdsManager::HandleInterstitialClosed() {
    // The request below replaces the record with one not yet shown, so a second close stops here
    // until the next show sets the mark again.
    if (!interstitial || !interstitial->shown) return;  // a repeated close
    engine::log::info(std::string(kTagA) + "interstitial closed");
    RequestInterstitial(interstitialID);
}

void AdsManager::HandleInterstitialLeftApplication() {
    engine::log::info(std::string(kTagA) + "interstitial left the application");
}

void AdsManager::handleBannerLoaded() {
    engine::log::info(std::string(kTagA) + "banner loaded");
    // A banner waits for no show operation and takes no part in the priority order: it goes on
    // screen as soon as it has loaded.
    networks().a().showBanner();
}

void AdsManager::handleBannerFailedToLoad(const std::string& message) {
    engine::log::warning(std::string(kTagA) + "banner failed to load: " + message);
}

void AdsManager::RewardedVideoAdLoaded() {
    engine::log::info(std::string(kTagA) + "rewarded video loaded");
}

void AdsManager::RewardedVideoAdFailedToLoad(const std::string& message) {
    engine::log::warning(std::string(kTagA) + "rewarded video failed to load: " + message);
}

void AdsManager::RewardedVideoAdOpening() {
    engine::log::info(std::string(kTagA) + "rewarded video opening");
}

void AdsManager::RewardedVideoAdStarted() {
    engine::log::info(std::string(kTagA) + "rewarded video started");
}

void AdsManager::RewardedVideoAdRewarded(const std::string& type, int amount) {
    // Written down only: nothing in the game is granted for watching.
    engine::log::info(std::string(kTagA) + "rewarded video rewarded " + std::to_string(amount) + " " + type);
}

void AdsManager::RewardedVideoAdClosed() {
    if (!rewardedVideoAd || !rewardedVideoAd->shown) return;  // a repeated close
    engine::log::info(std::string(kTagA) + "rewarded video closed");
    // The handlers set by the first request stay attached, so only the record is renewed before
    // the reload. Its cleared mark makes a repeated close stop at the test above.
    rewardedVideoAd = NetworkAAdvert{rewardedVideoID};
    networks().a().loadRewarded(rewardedVideoID);
}

void AdsManager::RewardedVideoAdLeavingApplication() {
    engine::log::info(std::string(kTagA) + "rewarded video left the application");
}

// ---- network C callbacks ----

void AdsManager::HandleShowVideoResult(engine::ShowResult result) {
    // The row gives both the severity and the text: a skipped plain video, for example, is written
    // as a warning with "video skipped".
    const ResultLine& line = lineFor(result);
    engine::log::write(line.level, std::string(kTagC) + line.video);
}

void AdsManager::HandleShowRewardedVideoResult(engine::ShowResult result) {
    // Same table and same severity as for a plain video, but with the wording about the reward.
    // The result is only logged and grants nothing.
    const ResultLine& line = lineFor(result);
    engine::log::write(line.level, std::string(kTagC) + line.rewarded);
}

}  // namespace game
