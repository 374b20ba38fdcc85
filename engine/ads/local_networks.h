#pragma once
// The local networks of the desktop build. They answer like real ones, without any network traffic: a load
// is answered after settings().loadDelay seconds of scene time, and what they show is the house advert
// (house_advert.h). The three share one LocalAdHouse, so its frequency cap holds across all of them:
//   - a load answered while the cap holds waits until it lifts (A, B); C's placements are not ready;
//   - a loaded advert reads as not loaded while the cap holds, and a show then fails the same way, so a
//     "loaded" answer always means the advert can go on screen now;
//   - every advert shown restarts the interval, a banner on its first show after a load.
// Closing the house advert sends closed (A), didDismissInterstitial (B) or Finished (C); a rewarded advert
// sends its reward first. Nothing here ever leaves the application.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_network_a.h"
#include "engine/ads/ad_network_b.h"
#include "engine/ads/ad_network_c.h"
#include "engine/ads/ad_reasons.h"
#include "engine/ads/house_advert.h"

namespace engine {

// What a closed rewarded house advert pays out.
inline constexpr const char* kLocalRewardType = "treat";
inline constexpr int kLocalRewardAmount = 1;

// Shared by the local networks; one of their own when none is given.
class LocalNetworkBase {
public:
    LocalAdHouse& house() { return *house_; }

protected:
    explicit LocalNetworkBase(std::shared_ptr<LocalAdHouse> house);
    ~LocalNetworkBase();
    LocalNetworkBase(const LocalNetworkBase&) = delete;
    LocalNetworkBase& operator=(const LocalNetworkBase&) = delete;

    // Puts the full-screen advert up; `onClosed` runs once when it goes. False when there is no scene.
    bool showAdvert(Scene* scene, std::function<void()> onClosed);
    bool advertOpen() const;
    // The house's cap, or an advert of this network still up.
    std::string heldBack(double now) const;

    std::shared_ptr<LocalAdHouse> house_;

private:
    std::vector<Ref<HouseAdvertScreen>> open_;  // more than one only when the cap allows it (tests)
};

class LocalNetworkA : public AdNetworkA, public LocalNetworkBase {
public:
    explicit LocalNetworkA(std::shared_ptr<LocalAdHouse> house = nullptr);
    ~LocalNetworkA() override;
    std::string holdReason() const override { return heldBack(now()); }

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

    // The banner's tree while one is up (shown or hidden); null otherwise.
    Node* bannerNode() const { return banner_.get(); }

protected:
    void tick() override;

private:
    struct Slot {
        std::string unit;
        bool pending = false;
        bool loaded = false;
        double readyAt = 0;
    };

    void load(Slot& slot, AdEvents& events, AdFormat format, const std::string& unit);
    void answer(Slot& slot, AdEvents& events);
    void showFullScreen(Slot& slot, AdEvents& events, AdFormat format);

    bool initialized_ = false;
    Slot bannerSlot_, interstitial_, rewarded_;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    Ref<Node> banner_;
};

class LocalNetworkB : public AdNetworkB, public LocalNetworkBase {
public:
    explicit LocalNetworkB(std::shared_ptr<LocalAdHouse> house = nullptr);
    ~LocalNetworkB() override;
    std::string holdReason() const override { return heldBack(now()); }

    // The signature is not kept: the local network has no account to sign for.
    void start(const std::string& appId, const std::string& appSignature) override;
    void cacheInterstitial(const std::string& location) override;
    bool hasInterstitial(const std::string& location) override;
    void showInterstitial(const std::string& location) override;

protected:
    void tick() override;

private:
    struct Location {
        bool pending = false;
        bool cached = false;
        double readyAt = 0;
    };

    // Runs in the delivery pass: the delegate is asked on the main thread, between frames.
    void present(const std::string& location);
    void fail(const std::string& location, const std::string& error);

    bool started_ = false;
    std::map<std::string, Location> locations_;
};

class LocalNetworkC : public AdNetworkC, public LocalNetworkBase {
public:
    explicit LocalNetworkC(std::shared_ptr<LocalAdHouse> house = nullptr);
    ~LocalNetworkC() override;
    std::string holdReason() const override { return heldBack(now()); }

    // Every placement id is known locally; each gets ready loadDelay seconds after initialize and again
    // after each of its shows. Test mode changes nothing here.
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placementId) override;
    void show(const std::string& placementId, ShowResultCallback onResult) override;

private:
    bool initialized_ = false;
    double readyFrom_ = 0;
    std::map<std::string, double> readyAgainAt_;
};

}  // namespace engine
