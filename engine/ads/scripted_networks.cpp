/*
 * Stands in for three advert networks under the control of a test. Each interface call is first
 * written to the journal, then read from or applied to a small state: slots for A, a set of cached
 * locations for B, a set of ready ids for C. The test's own methods change that same state at once
 * but post the matching event, so an advert can read as loaded before its callback arrives. What
 * was shown last is remembered and not cleared by a close, which lets a test repeat an event.
 */
#include "engine/ads/scripted_networks.h"

#include <algorithm>
#include <functional>

#include "engine/ads/ad_reasons.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Builds the journal text: "loadBanner" with "unit-1" and "top" gives "loadBanner(unit-1, top)",
// and no arguments give "showBanner()". CallJournal::count() relies on the parenthesis right after
// the name.
std::string call(std::string_view name, std::initializer_list<std::string_view> args = {}) {
    std::string out(name);
    out += '(';
    bool first = true;
    for (std::string_view arg : args) {
        if (!first) out += ", ";
        out += arg;
        first = false;
    }
    return out + ')';
}

// Returns false so that a caller can log and give up in one statement.
bool refuse(const std::string& why) {
    log::error("ads: scripted network " + why);
    return false;
}
}  // namespace

int CallJournal::count(std::string_view name) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [name](const std::string& c) {
        // The parenthesis must follow the name directly, so "show" counts "show(p1)" but not
        // "showBanner()". The size test comes first because it keeps the index in range.
        return c.size() > name.size() && c.compare(0, name.size(), name) == 0 && c[name.size()] == '(';
    }));
}

// ---- A ----

void ScriptedNetworkA::initialize(const std::string& appId) {
    note(call("initialize", {appId}));
    initialized_ = true;
}

void ScriptedNetworkA::loadBanner(const std::string& adUnitId, BannerPosition position) {
    note(call("loadBanner", {adUnitId, position == BannerPosition::Top ? "top" : "bottom"}));
    record(AdRecordKind::Requested, AdFormat::Banner, adUnitId);
    // A new load discards the banner held so far and clears bannerCounted_, so the next show
    // counts as a new advert.
    banner_ = Slot{adUnitId, false};
    bannerVisible_ = false;
    bannerCounted_ = false;
    requests_.emplace_back(adUnitId, AdFormat::Banner);
}

void ScriptedNetworkA::showBanner() {
    note(call("showBanner"));
    // The call is already in the journal by now, so a show that came too early can still be seen
    // there.
    if (!banner_.loaded) return;
    bannerVisible_ = true;
    // Load, show, hide, show gives two showBanner() calls but one Shown record, because
    // hideBanner() leaves bannerCounted_ set.
    if (!bannerCounted_) {
        bannerCounted_ = true;
        record(AdRecordKind::Shown, AdFormat::Banner, banner_.unit);
        noteShown(banner_.unit);
    }
}

void ScriptedNetworkA::hideBanner() {
    note(call("hideBanner"));
    bannerVisible_ = false;
}

void ScriptedNetworkA::destroyBanner() {
    note(call("destroyBanner"));
    banner_ = Slot{};
    bannerVisible_ = false;
    bannerCounted_ = false;
}

void ScriptedNetworkA::loadInterstitial(const std::string& adUnitId) {
    note(call("loadInterstitial", {adUnitId}));
    record(AdRecordKind::Requested, AdFormat::Interstitial, adUnitId);
    // Only the slot is replaced; the earlier request stays in requests_, so a late answer to it
    // can still be played.
    interstitial_ = Slot{adUnitId, false};
    requests_.emplace_back(adUnitId, AdFormat::Interstitial);
}

bool ScriptedNetworkA::isInterstitialLoaded() {
    note(call("isInterstitialLoaded"));
    return interstitial_.loaded;
}

void ScriptedNetworkA::showInterstitial() {
    note(call("showInterstitial"));
    showFullScreen(interstitial_, AdFormat::Interstitial);
}

void ScriptedNetworkA::loadRewarded(const std::string& adUnitId) {
    note(call("loadRewarded", {adUnitId}));
    record(AdRecordKind::Requested, AdFormat::Rewarded, adUnitId);
    rewarded_ = Slot{adUnitId, false};
    requests_.emplace_back(adUnitId, AdFormat::Rewarded);
}

bool ScriptedNetworkA::isRewardedLoaded() {
    note(call("isRewardedLoaded"));
    return rewarded_.loaded;
}

void ScriptedNetworkA::showRewarded() {
    note(call("showRewarded"));
    showFullScreen(rewarded_, AdFormat::Rewarded);
}

void ScriptedNetworkA::showFullScreen(Slot& slot, AdFormat format) {
    if (!slot.loaded) return;  // as a phone's network does: nothing to show, nothing happens
    // The show uses the load up: a second show before another completed load does nothing.
    slot.loaded = false;
    // close() clears showing_, while lastShown_ stays to tell later events which format they
    // belong to.
    showing_ = format;
    lastShown_ = format;
    record(AdRecordKind::Shown, format, slot.unit);
    noteShown(slot.unit);
    post([this, format] { fire(eventsOf(format).onOpened); });
}

// Formats other than Banner and Rewarded share the interstitial events.
AdEvents& ScriptedNetworkA::eventsOf(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return bannerEvents;
        case AdFormat::Rewarded:
            return rewardedEvents;
        default:
            return interstitialEvents;
    }
}

// Searches from the newest request back: a unit asked for as an interstitial and later as rewarded
// is answered as rewarded. Requests are not removed, so the same load may be answered more than
// once.
bool ScriptedNetworkA::answer(const std::string& adUnitId, const char* action, bool loaded,
                              std::function<void(AdEvents&)> deliver) {
    auto it = std::find_if(requests_.rbegin(), requests_.rend(),
                           [&](const auto& r) { return r.first == adUnitId; });
    if (it == requests_.rend()) {
        return refuse(std::string("A: ") + action + "('" + adUnitId + "'): no load asked for that ad unit");
    }
    const AdFormat format = it->second;
    Slot& slot = format == AdFormat::Banner     ? banner_
                 : format == AdFormat::Rewarded ? rewarded_
                                                : interstitial_;
    // When a later load of another unit took the slot, the answer still goes out, as a late one would, but
    // loads nothing.
    if (slot.unit == adUnitId) slot.loaded = loaded;
    // The events are looked up at delivery, so a callback set after this call but before the
    // delivery is the one that runs.
    post([this, format, deliver = std::move(deliver)] { deliver(eventsOf(format)); });
    return true;
}

bool ScriptedNetworkA::completeLoad(const std::string& adUnitId) {
    return answer(adUnitId, "completeLoad", true, [](AdEvents& events) { fire(events.onLoaded); });
}

bool ScriptedNetworkA::failLoad(const std::string& adUnitId, const std::string& reason) {
    return answer(adUnitId, "failLoad", false,
                  [reason](AdEvents& events) { fire(events.onFailedToLoad, reason); });
}

bool ScriptedNetworkA::close() {
    if (!lastShown_) return refuse("A: close(): nothing was shown");
    // The screen counts as empty from here on, before onClosed has been delivered.
    showing_.reset();
    const AdFormat format = *lastShown_;
    post([this, format] { fire(eventsOf(format).onClosed); });
    return true;
}

bool ScriptedNetworkA::reward(const std::string& type, int amount) {
    // An empty lastShown_ differs from Rewarded too, so this one test also covers nothing shown. A
    // reward after close() is accepted, but not once another format has been shown.
    if (lastShown_ != AdFormat::Rewarded) return refuse("A: reward(): no rewarded advert was shown");
    post([this, type, amount] { fire(rewardedEvents.onRewarded, type, amount); });
    return true;
}

bool ScriptedNetworkA::leaveApplication() {
    if (!lastShown_) return refuse("A: leaveApplication(): nothing was shown");
    const AdFormat format = *lastShown_;
    post([this, format] { fire(eventsOf(format).onLeftApplication); });
    return true;
}

// ---- B ----

void ScriptedNetworkB::start(const std::string& appId, const std::string& appSignature) {
    note(call("start", {appId}));
    appId_ = appId;
    signatureHash_ = std::hash<std::string>{}(appSignature);
}

// False before start(), even for an empty id, since an empty optional equals no string.
bool ScriptedNetworkB::startedWith(const std::string& appId, const std::string& appSignature) const {
    return appId_ == appId && signatureHash_ == std::hash<std::string>{}(appSignature);
}

void ScriptedNetworkB::cacheInterstitial(const std::string& location) {
    note(call("cacheInterstitial", {location}));
    record(AdRecordKind::Requested, AdFormat::Interstitial, location);
}

bool ScriptedNetworkB::hasInterstitial(const std::string& location) {
    note(call("hasInterstitial", {location}));
    return cached_.count(location) > 0;
}

void ScriptedNetworkB::showInterstitial(const std::string& location) {
    note(call("showInterstitial", {location}));
    // Checked now and again at delivery: a location must be cached when the show is asked for, and
    // still be cached when its turn comes, as failLoad() may have removed it in between.
    if (!cached_.count(location)) {
        post([this, location] {
            fire(delegate.didFailToLoadInterstitial, location, std::string(kNothingCachedReason));
        });
        return;
    }
    post([this, location] {
        // With no delegate set the show goes ahead. A refusal returns before the erase, so the
        // location stays cached and can be shown later.
        if (auto ask = delegate.shouldDisplayInterstitial; ask && !ask(location)) {
            ++cancelled_;
            return;
        }
        if (!cached_.erase(location)) return;  // shown twice in one frame: the first took it
        lastShown_ = location;
        record(AdRecordKind::Shown, AdFormat::Interstitial, location);
        noteShown(location);
    });
}

// Unlike A's, this needs no earlier cacheInterstitial() for the location, so it has nothing to
// refuse.
bool ScriptedNetworkB::completeLoad(const std::string& location) {
    cached_.insert(location);
    post([this, location] { fire(delegate.didCacheInterstitial, location); });
    return true;
}

bool ScriptedNetworkB::failLoad(const std::string& location, const std::string& error) {
    // A failure also takes away an advert cached earlier for this location.
    cached_.erase(location);
    post([this, location, error] { fire(delegate.didFailToLoadInterstitial, location, error); });
    return true;
}

bool ScriptedNetworkB::close() {
    if (!lastShown_) return refuse("B: close(): nothing was shown");
    // The location is copied now, so a show delivered before this event does not change which one
    // is dismissed.
    post([this, location = *lastShown_] { fire(delegate.didDismissInterstitial, location); });
    return true;
}

bool ScriptedNetworkB::click() {
    if (!lastShown_) return refuse("B: click(): nothing was shown");
    post([this, location = *lastShown_] { fire(delegate.didClickInterstitial, location); });
    return true;
}

// ---- C ----

void ScriptedNetworkC::initialize(const std::string& gameId, bool testMode) {
    note(call("initialize", {gameId, testMode ? "true" : "false"}));
}

bool ScriptedNetworkC::isReady(const std::string& placementId) {
    note(call("isReady", {placementId}));
    return ready_.count(placementId) > 0;
}

void ScriptedNetworkC::setReady(const std::string& placementId, bool ready) {
    if (ready) {
        ready_.insert(placementId);
    } else {
        ready_.erase(placementId);
    }
}

void ScriptedNetworkC::show(const std::string& placementId, ShowResultCallback onResult) {
    note(call("show", {placementId}));
    record(AdRecordKind::Requested, AdFormat::Placement, placementId);
    // The erase both tests the readiness and spends it, so one setReady() serves one show.
    if (!ready_.erase(placementId)) {
        // A failed show leaves lastCallback_ alone, so result() still answers the last show that
        // succeeded.
        post([onResult] { fire(onResult, ShowResult::Failed); });
        return;
    }
    // No result is posted here: the callback waits until the test calls finish(), skip() or
    // fail().
    lastCallback_ = std::move(onResult);
    shownOnce_ = true;
    record(AdRecordKind::Shown, AdFormat::Placement, placementId);
    noteShown(placementId);
}

bool ScriptedNetworkC::result(ShowResult outcome) {
    if (!shownOnce_) return refuse(std::string("C: ") + showResultName(outcome) + "(): nothing was shown");
    // The callback is copied, not moved, so a second result can reach it again.
    post([callback = lastCallback_, outcome] { fire(callback, outcome); });
    return true;
}

}  // namespace engine
