#pragma once
// A headless scene with the scripted advert networks and one advert service set up with every network on,
// plus helpers to make adverts ready and to read what went on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/ad_networks.h"
#include "engine/ads/scripted_networks.h"
#include "engine/core/node.h"
#include "game/services/ads_manager.h"
#include "tests/support/harness.h"

namespace adsfixture {

inline constexpr const char* kSignature = "Sig-5ecret-7781";

struct AdsFixture : ::testing::Test {
    support::Harness h;
    engine::ScriptedNetworks nets = engine::AdNetworks::of(h.scene()).useScripted();

    // The service on a root of its own, every network and format on. Nothing is set up before the first
    // frame, so callers may still change settings; `frames(1)` runs the set-up.
    game::AdsManager& addService(const std::string& name = "AdsManager") {
        auto* ads = h.root(name)->addComponent<game::AdsManager>();
        ads->enableNetworkA = ads->enableNetworkB = ads->enableNetworkC = true;
        ads->setupNetworkABanner = ads->setupNetworkAInterstitial = ads->setupNetworkARewardedVideo = true;
        ads->bannerPosition = game::AdsManager::BannerPosition::Bottom;
        ads->networkAAppId = "a-app";
        ads->networkABannerID = "banner-1";
        ads->networkAInterstitialID = "inter-1";
        ads->networkARewardedVideoID = "reward-1";
        ads->networkBAppId = "b-app";
        ads->networkBAppSignature = kSignature;
        ads->networkCAppId = "c-game";
        ads->testMode = true;
        ads->rateUsUrl = "market://details?id=cooking";
        ads->moreAppsUrl = "https://example.org/apps";
        ads->privacyPolicyUrl = "https://example.org/privacy";
        return *ads;
    }

    game::AdsManager& setUpService() {
        game::AdsManager& ads = addService();
        h.frames(1);
        return ads;
    }

    // Each letter makes one advert ready: A network A's interstitial, R its rewarded video, B network B's
    // interstitial at the default location, C network C's default placement, V its rewarded placement.
    void makeReady(const std::string& which) {
        for (char c : which) {
            switch (c) {
                case 'A':
                    nets.a.completeLoad("inter-1");
                    break;
                case 'R':
                    nets.a.completeLoad("reward-1");
                    break;
                case 'B':
                    nets.b.completeLoad(game::AdsManager::kNetworkBDefaultLocation);
                    break;
                case 'C':
                    nets.c.setReady(game::AdsManager::kNetworkCDefaultPlacement);
                    break;
                case 'V':
                    nets.c.setReady(game::AdsManager::kNetworkCRewardedPlacement);
                    break;
                default:
                    ADD_FAILURE() << "unknown readiness letter " << c;
            }
        }
        h.frames(1);
    }

    // What went on screen, as "A:inter-1 C:video", in network order.
    std::string shown() {
        std::string out;
        auto add = [&out](const char* tag, const std::vector<std::string>& ids) {
            for (const auto& id : ids) out += (out.empty() ? "" : " ") + std::string(tag) + id;
        };
        add("A:", nets.a.shown());
        add("B:", nets.b.shown());
        add("C:", nets.c.shown());
        return out;
    }

    int linesWith(const std::string& text) { return h.log().count(text); }
};

}  // namespace adsfixture
