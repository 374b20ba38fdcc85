#pragma once
// AdsManager: the game's one gateway to the three advert networks. The rest of the game only ever asks for
// ShowAdvert; everything else here is set-up, reloading after a showing, the test panel's operations and the
// three grown-up links. No reward, coin or unlock ever depends on an advert.
#include <array>
#include <optional>
#include <string>

#include "engine/ads/ad_network_a.h"
#include "engine/ads/ad_network_c.h"
#include "engine/core/component.h"
#include "engine/core/shared_instance.h"

namespace engine {
class AdNetworks;
}

namespace game {

class AdsManager : public engine::ComponentOf<AdsManager> {
public:
    static constexpr const char* kTypeName = "AdsManager";
    static void reflect(engine::TypeBuilder<AdsManager>& t);

    using BannerPosition = engine::BannerPosition;

    // Network B's location used for every cache and show, and network C's placements.
    static constexpr const char* kNetworkBDefaultLocation = "Default";
    static constexpr const char* kNetworkCDefaultPlacement = "video";
    static constexpr const char* kNetworkCRewardedPlacement = "rewardedVideo";

    // Build identity; nothing reads these.
    std::string companyName;
    std::string productName;
    std::string bundleIdentifier;
    std::string version;
    std::string bundleVersionCode;

    bool enableNetworkB = false;
    bool enableNetworkA = false;
    bool enableNetworkC = false;
    std::string networkBAppId;
    // A secret of the app's account: handed to network B and nowhere else, never logged.
    std::string networkBAppSignature;
    bool setupNetworkABanner = false;
    bool setupNetworkAInterstitial = false;
    bool setupNetworkARewardedVideo = false;
    BannerPosition bannerPosition = BannerPosition::Top;
    std::string networkABannerID;
    std::string networkAInterstitialID;
    std::string networkARewardedVideoID;
    std::string networkCAppId;
    bool testMode = false;
    std::string gameID;  // copied from networkCAppId when network C is set up
    std::string moreAppsUrl;
    std::string rateUsUrl;
    std::string privacyPolicyUrl;
    // Our network A client wants an app id before its first load.
    std::string networkAAppId;

    // Network A's advert of one format, as this service last asked for it.
    struct NetworkAAdvert {
        std::string adUnitId;
        // Put on screen by us and not closed since; only then does a "closed" reload anything, so a
        // second "closed" for the same showing changes nothing.
        bool shown = false;
    };

    // Class-wide advert state, shared by every caller; reset when a new service becomes the instance, since
    // the adverts of a previous one belonged to its scene's networks.
    static inline std::optional<NetworkAAdvert> interstitial;
    static inline std::optional<NetworkAAdvert> bannerView;
    static inline std::optional<NetworkAAdvert> rewardedVideoAd;
    static inline std::string bannerID;
    static inline std::string interstitialID;
    static inline std::string rewardedVideoID;
    static inline BannerPosition bannerAdPosition = BannerPosition::Top;
    static inline engine::SharedInstance<AdsManager> _instance;

    // The shared instance, found in the scene (and kept across loads) when none is recorded.
    static AdsManager* instance() { return _instance.get(); }

    // One advert now from whichever network has one ready, A's interstitial, then C's video, then B's
    // interstitial. Nothing ready: the request is dropped.
    void ShowAdvert();
    void ShowAdvertBCA();
    void ShowAdvertABC();
    void ShowAdvertBAC();

    void ShowNetworkAInterstitial();
    void showNetworkBInterstitial();
    void ShowNetworkCVideo();
    void ShowNetworkARewardedVideo();
    void ShowNetworkCRewardedVideo();

    void RateUs();
    void MoreApps();
    void PrivacyPolicy();
    void SetPlayerSettings() {}

protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

private:
    enum class Source { NetworkA, NetworkB, NetworkC };
    using PriorityOrder = std::array<Source, 3>;
    struct SourceSteps {
        Source source;
        engine::AdNetworkId network;
        bool (AdsManager::*ready)();
        void (AdsManager::*show)();
    };
    static const std::array<SourceSteps, 3> kSources;

    // Shows from the first source of `order` that has an advert ready, and notes the request with what each
    // source said in the networks' book (for reports). `operation` names the public method asked.
    void showFirstReady(const PriorityOrder& order, const char* operation);
    // Why a source had nothing ready, in a few words, with what the network says holds it back.
    std::string notReadyReason(Source source);
    bool networkAInterstitialReady();
    bool networkBInterstitialReady();
    bool networkCVideoReady();
    bool networkARewardedReady();
    void showNetworkAInterstitialNow();
    void showNetworkBInterstitialNow();
    void showNetworkARewardedNow();

    // A duplicate service destroys itself at creation but still meets its first hooks before the end of the
    // frame; it must not touch the networks or the recorded service's callbacks meanwhile.
    bool isTheInstance() const { return _instance.recorded() == this; }
    engine::AdNetworks& networks() const;
    void openSettingLink(const std::string& url, const char* operation);

    void InitializeNetworkB();
    void InitializeNetworkA();
    void InitializeNetworkC();
    void RequestBanner();
    void RequestInterstitial(const std::string& adUnitId);
    void RequestRewardedVideo(const std::string& key);
    void attachNetworkBCallbacks();
    void detachNetworkBCallbacks();

    // Network B.
    void didFailToLoadInterstitial(const std::string& location, const std::string& error);
    void didCloseInterstitial(const std::string& location);
    void didCacheInterstitial(const std::string& location);
    void didClickInterstitial(const std::string& location);
    bool shouldDisplayInterstitial(const std::string& location);

    // Network A, interstitial.
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosing();  // never attached: the closed handler does the reloading
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();

    // Network A, banner: our client leaves showing a loaded banner to us.
    void handleBannerLoaded();
    void handleBannerFailedToLoad(const std::string& message);

    // Network A, rewarded video.
    void RewardedVideoAdLoaded();
    void RewardedVideoAdFailedToLoad(const std::string& message);
    void RewardedVideoAdOpening();
    void RewardedVideoAdStarted();
    void RewardedVideoAdRewarded(const std::string& type, int amount);
    void RewardedVideoAdClosed();
    void RewardedVideoAdLeavingApplication();

    // Network C.
    void HandleShowVideoResult(engine::ShowResult result);
    void HandleShowRewardedVideoResult(engine::ShowResult result);

    // Network B's interstitial at this location was put on screen by us and not dismissed since.
    static inline std::optional<std::string> networkBShowing;

    // The bundle whose network B hears us. Kept because the last disable comes as the node leaves its
    // scene, when scene() already reads null; the bundle itself lives as long as that scene.
    engine::AdNetworks* networkBHeardBy_ = nullptr;
};

}  // namespace game
