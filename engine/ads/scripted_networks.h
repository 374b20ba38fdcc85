#pragma once
// Scripted networks for the tests of the game's advert service. They note every call the service makes, in
// order, as text ("loadInterstitial(unit-1)"), and nothing happens unless the test says so: it completes or
// fails loads, closes what is shown, pays rewards, finishes or skips placements. What the test says is
// queued like a real callback and delivered by AdNetworks in the next frame (or by deliverQueued()).
//
// On their own they do only what a real network does at once: a show of something loaded puts it on
// screen (A also sends opened; B asks shouldDisplayInterstitial first), a show of nothing fails (B, C) or is
// ignored (A).
//
// The test may deliver an event twice, or after the service that set the callback is gone: the fakes hold
// the service's callbacks as plain std::function values and call whatever is there. The service must guard
// its callbacks against both (see ad_client.h).
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/ad_network_a.h"
#include "engine/ads/ad_network_b.h"
#include "engine/ads/ad_network_c.h"

namespace engine {

// The calls a fake has received, in order.
class CallJournal {
public:
    const std::vector<std::string>& calls() const { return calls_; }
    // Calls of that name (the text before the parenthesis).
    int count(std::string_view name) const;
    void clearCalls() { calls_.clear(); }
    // The ids put on screen, in order.
    const std::vector<std::string>& shown() const { return shown_; }

protected:
    void note(std::string call) { calls_.push_back(std::move(call)); }
    void noteShown(std::string id) { shown_.push_back(std::move(id)); }

private:
    std::vector<std::string> calls_;
    std::vector<std::string> shown_;
};

class ScriptedNetworkA : public AdNetworkA, public CallJournal {
public:
    void initialize(const std::string& appId) override;
    void loadBanner(const std::string& adUnitId, BannerPosition position) override;
    void showBanner() override;
    void hideBanner() override;
    void destroyBanner() override;
    void loadInterstitial(const std::string& adUnitId) override;
    bool isInterstitialLoaded() override;
    void showInterstitial() override;
    void loadRewarded(const std::string& adUnitId) override;
    bool isRewardedLoaded() override;
    void showRewarded() override;

    // The load of that ad unit (the format that last asked for it) answers. False, with a log line, when no
    // load ever asked for it.
    bool completeLoad(const std::string& adUnitId);
    bool failLoad(const std::string& adUnitId, const std::string& reason);
    // The advert shown last closes (again, if called twice). False when nothing was ever shown.
    bool close();
    bool reward(const std::string& type = "coins", int amount = 1);
    bool leaveApplication();

    bool initialized() const { return initialized_; }
    bool bannerVisible() const { return bannerVisible_; }
    // The format on screen, if any.
    std::optional<AdFormat> showing() const { return showing_; }

private:
    struct Slot {
        std::string unit;
        bool loaded = false;
    };
    // Answers the load that last asked for the unit, loaded or not, delivering through `deliver`.
    bool answer(const std::string& adUnitId, const char* action, bool loaded,
                std::function<void(AdEvents&)> deliver);
    AdEvents& eventsOf(AdFormat format);
    void showFullScreen(Slot& slot, AdFormat format);

    bool initialized_ = false;
    Slot banner_, interstitial_, rewarded_;
    std::vector<std::pair<std::string, AdFormat>> requests_;
    bool bannerVisible_ = false;
    bool bannerCounted_ = false;
    std::optional<AdFormat> showing_;
    std::optional<AdFormat> lastShown_;
};

class ScriptedNetworkB : public AdNetworkB, public CallJournal {
public:
    // Noted as "start(appId)": the signature stays out of the journal; startedWith() checks it.
    void start(const std::string& appId, const std::string& appSignature) override;
    void cacheInterstitial(const std::string& location) override;
    bool hasInterstitial(const std::string& location) override;
    void showInterstitial(const std::string& location) override;

    bool startedWith(const std::string& appId, const std::string& appSignature) const;
    bool completeLoad(const std::string& location);
    bool failLoad(const std::string& location, const std::string& error);
    // The interstitial shown last is dismissed (again, if called twice). False when nothing was shown.
    bool close();
    bool click();

    // Shows refused by shouldDisplayInterstitial.
    int cancelledShows() const { return cancelled_; }

private:
    std::optional<std::string> appId_;
    std::size_t signatureHash_ = 0;  // enough to check it, without holding the secret
    std::set<std::string> cached_;
    std::optional<std::string> lastShown_;
    int cancelled_ = 0;
};

class ScriptedNetworkC : public AdNetworkC, public CallJournal {
public:
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placementId) override;
    void show(const std::string& placementId, ShowResultCallback onResult) override;

    // Readiness is the test's to give; a show uses it up.
    void setReady(const std::string& placementId, bool ready = true);
    // The result of the placement shown last (again, if called twice). False when nothing was shown.
    bool finish() { return result(ShowResult::Finished); }
    bool skip() { return result(ShowResult::Skipped); }
    bool fail() { return result(ShowResult::Failed); }

private:
    bool result(ShowResult result);

    std::set<std::string> ready_;
    ShowResultCallback lastCallback_;
    bool shownOnce_ = false;
};

}  // namespace engine
