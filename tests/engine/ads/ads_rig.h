/*
 * Gives the advert tests a scene whose local networks report into one list of text lines. Building
 * a Rig installs the networks with the given settings, connects the callbacks, and only then
 * starts the networks, unless the test wants to do that itself. Tests then act through `local`,
 * move the scene's time and read `events` in order of arrival. Lines for C come only from
 * callbacks made by resultTo.
 */
#pragma once
// A headless scene with the local advert networks installed and every event they send written to a journal
// as text ("A.interstitial.failed:frequency cap"), so a test reads what the game's service would have heard.
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_networks.h"
#include "engine/ads/local_networks.h"
#include "tests/support/harness.h"

namespace adstest {

using Lines = std::vector<std::string>;

// The quiet start and the minimum interval are 0, so adverts can follow each other at once.
// Loading still takes time, which is why tests advance 0.6 seconds against the default of 0.5.
inline engine::LocalAdSettings uncapped(double loadDelay = 0.5) {
    engine::LocalAdSettings s;
    s.loadDelay = loadDelay;
    s.quietStart = 0;
    s.minInterval = 0;
    return s;
}

class Rig {
public:
    explicit Rig(engine::LocalAdSettings settings = {}, std::uint32_t seed = 1, bool start = true)
        : h(seed), ads(engine::AdNetworks::of(h.scene())), local(ads.useLocal(std::move(settings))) {
        // The callbacks keep a pointer to this Rig, so it must stay where it was built: a copy or
        // a move would leave them writing to the old one.
        wireA("banner", local.a.bannerEvents);
        wireA("interstitial", local.a.interstitialEvents);
        wireA("rewarded", local.a.rewardedEvents);
        local.a.rewardedEvents.onRewarded = [this](const std::string& type, int amount) {
            events.push_back("A.rewarded.rewarded:" + type + " x" + std::to_string(amount));
        };
        auto& d = local.b.delegate;
        d.didCacheInterstitial = [this](const std::string& l) { events.push_back("B.cached:" + l); };
        d.didFailToLoadInterstitial = [this](const std::string& l, const std::string& e) {
            events.push_back("B.failed:" + l + ":" + e);
        };
        d.didDismissInterstitial = [this](const std::string& l) { events.push_back("B.dismissed:" + l); };
        d.didClickInterstitial = [this](const std::string& l) { events.push_back("B.clicked:" + l); };
        // Comes after the wiring, so no event sent from the start on can be missed.
        if (start) {
            local.a.initialize("app-a");
            local.b.start("app-b", "sig-b");
            local.c.initialize("game-c", false);
        }
    }

    // Runs frames until scene time `t`.
    void at(double t) { h.advance(t - h.time()); }

    // The placement is copied into the callback, which may run after the caller's string is gone.
    engine::ShowResultCallback resultTo(const std::string& placement) {
        return [this, placement](engine::ShowResult r) {
            events.push_back("C." + std::string(engine::showResultName(r)) + ":" + placement);
        };
    }

    // Matches whole lines only, so "A.interstitial" alone would count nothing.
    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }
    // Empties the journal as it returns it, so later checks see only newer events.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }

    // The order of these members matters: `ads` needs the scene inside `h`, and `local` is made
    // from `ads`.
    support::Harness h;
    engine::AdNetworks& ads;
    engine::LocalNetworks local;
    std::vector<std::string> events;

private:
    void wireA(const std::string& format, engine::AdEvents& e) {
        // Captured by value below, since this local is gone by the time an event arrives.
        const std::string p = "A." + format + ".";
        e.onLoaded = [this, p] { events.push_back(p + "loaded"); };
        e.onFailedToLoad = [this, p](const std::string& reason) { events.push_back(p + "failed:" + reason); };
        e.onOpened = [this, p] { events.push_back(p + "opened"); };
        e.onClosed = [this, p] { events.push_back(p + "closed"); };
        e.onLeftApplication = [this, p] { events.push_back(p + "left"); };
    }
};

}  // namespace adstest
