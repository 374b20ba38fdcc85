// The local networks: loads answered after the delay, the frequency cap across the three networks, B's
// should-display question and C's results.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/ads/ads_rig.h"

namespace {

using adstest::Lines;
using adstest::Rig;
using adstest::uncapped;
using engine::LocalNetworks;

constexpr double kStep = support::Harness::kStep;

// Calls Close by name on the advert's root node. The result is true only if callMethod returns 1,
// and false with no advert up, so asserting it also proves that one was on screen.
bool closeAdvert(Rig& r) {
    engine::Node* advert = r.h.scene().findRoot("HouseAdvert");
    return advert && advert->callMethod("Close") == 1;
}

// One load to try: request starts it, answer is the exact event line it must give, and loaded asks
// the network about it. loaded runs both before and after the answer, so it has to be harmless
// when called early.
struct LoadCase {
    const char* name;
    double delay;
    std::function<void(LocalNetworks&)> request;
    const char* answer;
    std::function<bool(LocalNetworks&)> loaded;
};

TEST(LocalAdNetworks, LoadsAreAnsweredAfterTheDelayAndNotBefore) {
    const LoadCase cases[] = {
        {"A interstitial", 0.5, [](LocalNetworks& l) { l.a.loadInterstitial("unit-i"); },
         "A.interstitial.loaded", [](LocalNetworks& l) { return l.a.isInterstitialLoaded(); }},
        {"A rewarded, a longer delay", 2.0, [](LocalNetworks& l) { l.a.loadRewarded("unit-r"); },
         "A.rewarded.loaded", [](LocalNetworks& l) { return l.a.isRewardedLoaded(); }},
        {"A banner", 0.5, [](LocalNetworks& l) { l.a.loadBanner("unit-b", engine::BannerPosition::Top); },
         "A.banner.loaded",
         [](LocalNetworks& l) {
             // The banner is judged by its node, which needs a show first. The early run, before
             // the load is answered, must leave the node null and add no line to the events.
             l.a.showBanner();
             return l.a.bannerNode() != nullptr;
         }},
        {"B location", 0.5, [](LocalNetworks& l) { l.b.cacheInterstitial("menu"); }, "B.cached:menu",
         [](LocalNetworks& l) { return l.b.hasInterstitial("menu"); }},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r(uncapped(c.delay));
        r.at(1.0);
        r.take();
        c.request(r.local);
        // Stops 1.5 frames short of the deadline; the two frames below then end about half a frame
        // past it. Landing exactly on the delay would leave the outcome to rounding.
        r.h.advance(c.delay - 1.5 * kStep);
        EXPECT_TRUE(r.events.empty());
        EXPECT_FALSE(c.loaded(r.local));
        r.h.frames(2);
        EXPECT_EQ(r.events, (Lines{c.answer}));
        EXPECT_TRUE(c.loaded(r.local));
    }
}

TEST(LocalAdNetworks, PlacementsGetReadyAfterTheDelayFromInitializeAndAfterEachShow) {
    // With start=false the test decides when C is initialized. The 0.5 s run from that call at
    // 1.0, not from time 0, or C would be ready at once.
    Rig r(uncapped(0.5), 1, /*start=*/false);
    r.at(1.0);
    EXPECT_FALSE(r.local.c.isReady("video")) << "not initialized";
    r.local.c.initialize("game", true);
    r.h.advance(0.5 - 1.5 * kStep);
    EXPECT_FALSE(r.local.c.isReady("video"));
    r.h.frames(2);
    EXPECT_TRUE(r.local.c.isReady("video"));
    // Readiness is one state for the whole of C: a placement never mentioned before is ready too.
    EXPECT_TRUE(r.local.c.isReady("any other placement"));

    r.local.c.show("video", r.resultTo("video"));
    EXPECT_FALSE(r.local.c.isReady("video")) << "on screen";
    ASSERT_TRUE(closeAdvert(r));
    r.h.frames(1);
    EXPECT_FALSE(r.local.c.isReady("video")) << "loading the next one";
    // The next advert takes a full delay of its own after the close.
    r.h.advance(0.5);
    EXPECT_TRUE(r.local.c.isReady("video"));
}

// A call made too early is answered with a failure rather than dropped or kept for later: A and B
// give the reason in an event, C uses the result callback. One frame is enough for all three, in
// the order of the calls.
TEST(LocalAdNetworks, CallsBeforeStartingFail) {
    Rig r(uncapped(), 1, /*start=*/false);
    r.local.a.loadInterstitial("unit-i");
    r.local.b.cacheInterstitial("menu");
    r.local.c.show("video", r.resultTo("video"));
    r.h.frames(1);
    EXPECT_EQ(r.events, (Lines{"A.interstitial.failed:not initialized", "B.failed:menu:not started",
                               "C.failed:video"}));
    EXPECT_EQ(r.h.scene().findRoot("HouseAdvert"), nullptr);
}

// Default settings: nothing in the first 60 s, then at most one advert per 120 s.
struct CapCase {
    const char* name;
    double shownAt;  // < 0: no advert before
    double loadAt;
    // Whether the answer has come 0.6 s after loadAt. 59.3 is checked at 59.9, still inside the
    // first 60 s, and 59.7 at 60.3, past them. After an advert at 61 the interval ends at 181, so
    // 180.3 is checked at 180.9 and 180.7 at 181.3.
    bool loads;
};

TEST(LocalAdNetworks, FrequencyCapHoldsLoadsBackUntilTheQuietStartAndTheIntervalAreOver) {
    const CapCase cases[] = {
        {"in the quiet start", -1, 1.0, false},
        {"answered just before the quiet start ends", -1, 59.3, false},
        {"answered just after the quiet start", -1, 59.7, true},
        {"soon after an advert", 61, 100, false},
        {"answered just before the interval ends", 61, 180.3, false},
        {"answered after the interval", 61, 180.7, true},
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        if (c.shownAt >= 0) {
            // For an advert shown at 61 this asks at 60.2: past the quiet start, with 0.8 s left
            // for the answer.
            r.at(c.shownAt - 0.8);
            r.local.a.loadInterstitial("first");
            r.at(c.shownAt);
            ASSERT_TRUE(r.local.a.isInterstitialLoaded());
            r.local.a.showInterstitial();
            ASSERT_TRUE(closeAdvert(r));
        }
        r.at(c.loadAt);
        r.take();
        r.local.a.loadInterstitial("second");
        r.h.advance(0.6);
        if (c.loads) {
            EXPECT_EQ(r.events, (Lines{"A.interstitial.loaded"}));
        } else {
            EXPECT_TRUE(r.events.empty()) << "held back, not failed";
        }
        EXPECT_EQ(r.local.a.isInterstitialLoaded(), c.loads);
        // The interval counts from the show, so an advert at 61 holds loads back until 181. In the
        // rows that loaded, the moment checked has already passed (60.1 against 60.3), and the
        // exact comparison then shows that the answer came only once.
        const double capEnd = c.shownAt >= 0 ? c.shownAt + 120 : 60;
        r.at(capEnd + 0.1);
        EXPECT_EQ(r.events, (Lines{"A.interstitial.loaded"})) << "answered once the cap lifts";
        EXPECT_TRUE(r.local.a.isInterstitialLoaded());
    }
}

// For the report: each network says what holds its adverts back, the same words on all three.
TEST(LocalAdNetworks, EachNetworkTellsWhatHoldsItsAdvertsBack) {
    Rig r;
    r.at(10);
    for (const engine::AdClient* n :
         {static_cast<engine::AdClient*>(&r.local.a), static_cast<engine::AdClient*>(&r.local.b),
          static_cast<engine::AdClient*>(&r.local.c)})
        EXPECT_EQ(n->holdReason(), "quiet start until 60.0 s");
    r.at(60.2);
    // Asked for at 60.2 and shown 0.6 s later, at 60.8, which gives the 180.8 s expected below.
    // While the advert is up A says so, and C already names the interval.
    r.local.a.loadInterstitial("unit");
    r.h.advance(0.6);
    EXPECT_EQ(r.local.a.holdReason(), "");
    r.local.a.showInterstitial();
    EXPECT_EQ(r.local.a.holdReason(), "an advert is showing");
    EXPECT_EQ(r.local.c.holdReason(), "120 s between adverts, next from 180.8 s");
    ASSERT_TRUE(closeAdvert(r));
    EXPECT_EQ(r.local.a.holdReason(), "120 s between adverts, next from 180.8 s");
    r.at(181);
    EXPECT_EQ(r.local.b.holdReason(), "");
}

TEST(LocalAdNetworks, AnAdvertShownOnOneNetworkCapsTheOthers) {
    Rig r;
    r.at(60.2);
    r.local.b.cacheInterstitial("menu");
    r.at(61);
    r.local.b.showInterstitial("menu");
    r.h.frames(1);
    ASSERT_NE(r.h.scene().findRoot("HouseAdvert"), nullptr);
    ASSERT_TRUE(closeAdvert(r));

    r.at(100);
    r.take();
    r.local.a.loadRewarded("unit-r");
    r.local.b.cacheInterstitial("day end");
    r.h.advance(0.6);
    EXPECT_TRUE(r.events.empty()) << "both loads wait for the interval to pass";
    EXPECT_FALSE(r.local.c.isReady("video"));
    // A show refused by the cap still gives its caller a result, so the caller is not left
    // waiting.
    r.local.c.show("video", r.resultTo("video"));
    r.h.frames(1);
    EXPECT_EQ(r.count("C.failed:video"), 1);
    EXPECT_EQ(r.h.scene().findRoot("HouseAdvert"), nullptr);

    // B's advert went up within a frame of 61, so the cap ends near 181. The two waiting loads are
    // answered without being asked for again.
    r.at(181.5);
    EXPECT_TRUE(r.local.c.isReady("video"));
    EXPECT_EQ(r.count("A.rewarded.loaded"), 1);
    EXPECT_EQ(r.count("B.cached:day end"), 1);
}

TEST(LocalAdNetworks, ALoadedAdvertWaitsOutTheCapAndShowingItMeanwhileFails) {
    Rig r;
    r.at(60.2);
    // All three loads are answered before the first show at 61. Asked for later, they would be
    // held back, and the test could not tell a loaded advert from a waiting one.
    r.local.a.loadInterstitial("unit-i");
    r.local.a.loadRewarded("unit-r");
    r.local.b.cacheInterstitial("menu");
    r.at(61);
    r.local.a.showInterstitial();
    ASSERT_TRUE(closeAdvert(r));

    r.at(100);
    EXPECT_FALSE(r.local.a.isRewardedLoaded()) << "loaded, but it could not be shown now";
    EXPECT_FALSE(r.local.b.hasInterstitial("menu"));
    r.at(182);
    EXPECT_TRUE(r.local.a.isRewardedLoaded());
    EXPECT_TRUE(r.local.b.hasInterstitial("menu"));

    r.local.a.showRewarded();
    ASSERT_TRUE(closeAdvert(r));
    r.h.frames(1);
    r.take();
    r.at(190);
    r.local.b.showInterstitial("menu");  // still cached, but within 120 s of the rewarded advert
    r.h.frames(1);
    EXPECT_EQ(r.events, (Lines{"B.failed:menu:frequency cap"}));
    EXPECT_EQ(r.h.scene().findRoot("HouseAdvert"), nullptr);
    // The rewarded advert went up at 182, so its cap ended at 302. At 400 only the refused show
    // can explain why nothing is cached.
    r.at(400);
    EXPECT_FALSE(r.local.b.hasInterstitial("menu")) << "a refused show uses the advert up";
}

TEST(LocalAdNetworks, ShouldDisplayFalseCancelsTheShowAndKeepsTheAdvertCached) {
    Rig r(uncapped());
    std::vector<std::string> asked;
    bool allow = false;
    r.local.b.delegate.shouldDisplayInterstitial = [&](const std::string& location) {
        asked.push_back(location);
        return allow;
    };
    r.local.b.cacheInterstitial("menu");
    r.h.advance(0.6);
    r.local.b.showInterstitial("menu");
    r.h.frames(2);
    EXPECT_EQ(asked, (Lines{"menu"}));
    EXPECT_EQ(r.h.scene().findRoot("HouseAdvert"), nullptr);
    EXPECT_TRUE(r.local.b.hasInterstitial("menu"));
    // Records of other kinds may be there; a cancelled show just must not be entered as Shown.
    for (const auto& rec : r.ads.records()) EXPECT_NE(rec.kind, engine::AdRecordKind::Shown) << describe(rec);

    allow = true;
    // There is no second cacheInterstitial: the advert kept from the cancelled show goes up, and
    // the delegate is asked afresh.
    r.local.b.showInterstitial("menu");
    r.h.frames(1);
    EXPECT_EQ(asked, (Lines{"menu", "menu"}));
    ASSERT_NE(r.h.scene().findRoot("HouseAdvert"), nullptr);
    EXPECT_FALSE(r.local.b.hasInterstitial("menu"));
    ASSERT_TRUE(closeAdvert(r));
    r.h.frames(2);
    EXPECT_EQ(r.count("B.dismissed:menu"), 1);
}

TEST(LocalAdNetworks, PlacementResultIsFinishedOnCloseAndFailedWhenNotReady) {
    Rig r(uncapped());
    r.local.c.show("video", r.resultTo("video"));  // t = 0: not ready until 0.5
    r.h.frames(1);
    EXPECT_EQ(r.take(), (Lines{"C.failed:video"}));

    r.at(1);
    r.local.c.show("video", r.resultTo("video"));
    ASSERT_NE(r.h.scene().findRoot("HouseAdvert"), nullptr);
    r.h.frames(3);
    EXPECT_TRUE(r.events.empty()) << "no result while the advert is up";
    ASSERT_TRUE(closeAdvert(r));
    // Three frames rather than one, so that a result given twice would be seen here.
    r.h.frames(3);
    EXPECT_EQ(r.events, (Lines{"C.finished:video"}));
}

}  // namespace

namespace {

// Switched off by a grown-up, the house fills nothing, whatever the cap says; switched on again, a load that
// waited is answered.
TEST(LocalAdNetworks, SwitchedOffTheyFillNothingUntilSwitchedOnAgain) {
    Rig r(uncapped());
    r.at(1.0);
    r.take();
    // The house found through the scene is the very one behind the rig's networks, so a switch
    // thrown there reaches them.
    EXPECT_EQ(&r.local.house, engine::AdNetworks::of(r.h.scene()).localHouse());
    r.local.house.setSwitchedOff(true);
    EXPECT_EQ(r.local.a.holdReason(), "switched off");
    r.local.a.loadInterstitial("unit-i");
    r.local.b.cacheInterstitial("menu");
    // Ten times the 0.5 s delay: without the switch both loads would long be answered. They are
    // held, not failed.
    r.h.advance(5);
    EXPECT_TRUE(r.events.empty());
    EXPECT_FALSE(r.local.a.isInterstitialLoaded());
    EXPECT_FALSE(r.local.b.hasInterstitial("menu"));
    r.local.house.setSwitchedOff(false);
    r.h.frames(2);
    EXPECT_TRUE(r.local.a.isInterstitialLoaded());
    EXPECT_EQ(r.local.a.holdReason(), "");
}

}  // namespace
