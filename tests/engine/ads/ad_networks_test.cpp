// The bundle: one per scene, callbacks delivered before the every-frame calls, the record of what was
// requested and shown, and a callback that throws or swaps networks cannot break the frame.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ads/scripted_networks.h"
#include "tests/engine/ads/ads_rig.h"
#include "tests/support/probe.h"

namespace {

using engine::AdFormat;
using engine::AdNetworkId;
using engine::AdNetworks;
using engine::AdRecord;
using engine::AdRecordKind;
using Lines = std::vector<std::string>;

TEST(AdNetworks, OneBundlePerSceneWithLocalNetworksUntilToldOtherwise) {
    support::Harness h;
    AdNetworks& ads = AdNetworks::of(h.scene());
    // The addresses are compared: asking twice for the same scene gives the same bundle, so code
    // that calls of() separately shares its networks.
    EXPECT_EQ(&AdNetworks::of(h.scene()), &ads);
    EXPECT_NE(dynamic_cast<engine::LocalNetworkA*>(&ads.a()), nullptr);
    EXPECT_NE(dynamic_cast<engine::LocalNetworkB*>(&ads.b()), nullptr);
    EXPECT_NE(dynamic_cast<engine::LocalNetworkC*>(&ads.c()), nullptr);

    // emplace builds the network, installs it and returns a reference to the installed object,
    // which is why the addresses match.
    auto& fakeA = ads.emplace<engine::ScriptedNetworkA>();
    EXPECT_EQ(&ads.a(), &fakeA);
    // An empty pointer leaves the current network in place and returns it, so the reference that
    // comes back is still usable. The refusal shows only in the log.
    EXPECT_EQ(&ads.install(std::unique_ptr<engine::AdNetworkA>()), &fakeA) << "no network is refused";
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "refused to install no network"), 1);
}

TEST(AdNetworks, CallbacksArriveBeforeTheFramesEveryFrameCalls) {
    support::Journal journal;  // first: the probe still writes to it while the scene goes
    support::Harness h;
    auto fake = AdNetworks::of(h.scene()).useScripted();
    auto* probe = h.root("game")->addComponent<support::Probe>();
    h.frames(1);
    // The probe gets its journal after its first frame, so nothing from that frame is noted and
    // the journal covers just the frame under test.
    probe->journal = &journal;
    fake.a.interstitialEvents.onLoaded = [&] { journal.push_back("loaded"); };
    fake.a.loadInterstitial("i1");
    fake.a.completeLoad("i1");
    // completeLoad only queues the answer; the callback waits for the next frame. Without this
    // check, a callback run at once would give the same final order.
    EXPECT_TRUE(journal.empty());
    h.frames(1);
    EXPECT_EQ(journal, (Lines{"loaded", "probe.update"}));
}

TEST(AdNetworks, ACallbackThatAsksForMoreWaitsForTheNextFrame) {
    support::Harness h;
    auto fake = AdNetworks::of(h.scene()).useScripted();
    int loaded = 0;
    fake.a.interstitialEvents.onLoaded = [&] {
        ++loaded;
        // The new answer is queued while the current one is being delivered. If the same pass also
        // took new answers, the first frame would never end; instead each of the three frames
        // delivers one, so the count is 3.
        fake.a.completeLoad("i1");  // a service that reloads at once on every answer
    };
    fake.a.loadInterstitial("i1");
    fake.a.completeLoad("i1");
    h.frames(3);
    EXPECT_EQ(loaded, 3);
}

TEST(AdNetworks, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
    support::Harness h;
    auto fake = AdNetworks::of(h.scene()).useScripted();
    std::vector<std::string> cached;
    fake.b.delegate.didCacheInterstitial = [&](const std::string& l) {
        if (l == "bad") throw std::runtime_error("service bug");
        cached.push_back(l);
    };
    // The failing answer goes first on purpose: "menu" can only arrive if delivery carries on
    // after the throw.
    fake.b.completeLoad("bad");
    fake.b.completeLoad("menu");
    EXPECT_NO_THROW(h.frames(1));
    EXPECT_EQ(cached, (Lines{"menu"}));
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "network B threw: service bug"), 1);
}

TEST(AdNetworks, ACallbackMayReplaceTheNetworkThatCalledIt) {
    support::Harness h;
    AdNetworks& ads = AdNetworks::of(h.scene());
    auto first = ads.useScripted();
    int answers = 0;
    // The callback counts first and swaps last, because the swap frees the network that holds it.
    // Nothing after the swap may use `first`.
    first.a.interstitialEvents.onLoaded = [&] {
        ++answers;
        ads.useScripted();  // frees `first` while its delivery is running
    };
    first.a.interstitialEvents.onFailedToLoad = [&](const std::string&) { ++answers; };
    first.a.loadInterstitial("i1");
    first.a.completeLoad("i1");
    // Queued before the frame runs, so this answer is in the same batch as the one whose callback
    // replaces the network. It must still be delivered, which makes two answers.
    first.a.failLoad("i1", "no fill");
    h.frames(3);
    EXPECT_EQ(answers, 2) << "the rest of that frame's batch is still delivered";
    EXPECT_NE(dynamic_cast<engine::ScriptedNetworkA*>(&ads.a()), nullptr);
}

TEST(AdNetworks, RecordsWhatWasRequestedAndShownWithNetworkFormatIdAndTime) {
    support::Harness h;
    AdNetworks& ads = AdNetworks::of(h.scene());
    auto fake = ads.useScripted();
    h.advance(1.0);
    // The times are read from the scene rather than written as numbers, so the records are
    // compared with exactly what the clock showed at each call.
    const double t1 = h.time();
    fake.a.loadRewarded("r1");
    fake.a.completeLoad("r1");
    fake.b.cacheInterstitial("menu");
    fake.b.completeLoad("menu");
    h.advance(1.0);
    const double t2 = h.time();
    fake.a.showRewarded();
    fake.b.showInterstitial("menu");
    fake.c.setReady("video");
    fake.c.show("video", nullptr);
    h.frames(1);
    const double t3 = h.time();  // B decides its show in the delivery pass
    // The records stand in the order they were made, not in the order of the calls above. B's show
    // was called before C's, but it is decided in the next frame and so comes last, with t3. C's
    // show makes two records at t2, Requested and Shown, while setReady makes none.
    EXPECT_EQ(ads.records(),
              (std::vector<AdRecord>{
                  AdRecord{AdNetworkId::A, AdFormat::Rewarded, AdRecordKind::Requested, "r1", t1},
                  AdRecord{AdNetworkId::B, AdFormat::Interstitial, AdRecordKind::Requested, "menu", t1},
                  AdRecord{AdNetworkId::A, AdFormat::Rewarded, AdRecordKind::Shown, "r1", t2},
                  AdRecord{AdNetworkId::C, AdFormat::Placement, AdRecordKind::Requested, "video", t2},
                  AdRecord{AdNetworkId::C, AdFormat::Placement, AdRecordKind::Shown, "video", t2},
                  AdRecord{AdNetworkId::B, AdFormat::Interstitial, AdRecordKind::Shown, "menu", t3}}));
    EXPECT_EQ(describe(ads.records()[2]), "2.000 A rewarded shown 'r1'");
}

TEST(AdNetworks, TheAppSignatureAppearsInNoLogLineRecordOrNotedCall) {
    // A distinctive text, so a match in any output below can only be the signature.
    const std::string secret = "SIG-5f1e9c77d2";
    // The rig would start B with a signature of its own, so it is told not to start and the test
    // passes this one itself.
    adstest::Rig r(adstest::uncapped(), 1, /*start=*/false);
    r.local.b.start("app-b", secret);
    r.local.b.cacheInterstitial("menu");
    // 0.6 seconds is longer than the 0.5 second load delay of uncapped(), so the interstitial is
    // ready to show.
    r.h.advance(0.6);
    r.local.b.showInterstitial("menu");
    r.h.frames(1);
    ASSERT_NE(r.h.scene().findRoot("HouseAdvert"), nullptr);
    r.h.scene().findRoot("HouseAdvert")->callMethod("Close");
    r.h.frames(1);

    // The same checks cover a second implementation: the calls above went to the local network,
    // these go to the scripted one.
    auto fake = r.ads.useScripted();
    fake.b.start("app-b", secret);
    fake.b.cacheInterstitial("menu");
    fake.b.showInterstitial("menu");  // nothing cached: fails and is noted
    fake.b.close();                   // logged as misuse
    r.h.frames(1);
    // The fake answers whether the values match instead of handing the signature out. The second
    // check shows that it really compares them.
    EXPECT_TRUE(fake.b.startedWith("app-b", secret));
    EXPECT_FALSE(fake.b.startedWith("app-b", "another"));

    // An empty log would let the loop below pass without checking anything; the records get the
    // same guard.
    ASSERT_FALSE(r.h.log().lines().empty());
    for (const auto& line : r.h.log().lines())
        EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    ASSERT_FALSE(r.ads.records().empty());
    for (const auto& rec : r.ads.records()) EXPECT_EQ(describe(rec).find(secret), std::string::npos);
    for (const auto& call : fake.b.calls()) EXPECT_EQ(call.find(secret), std::string::npos) << call;
}

}  // namespace
