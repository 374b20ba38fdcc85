// The scripted networks the game's advert service will be tested with: every call noted in order, events
// only when the test says, and delivered even twice or after the service is gone.
#include "engine/ads/scripted_networks.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ads/ad_networks.h"
#include "tests/support/harness.h"

namespace {

using engine::AdNetworks;
using engine::ShowResult;
using Lines = std::vector<std::string>;

// h is declared first because the initializer of fake needs its scene, and members are built in
// order of declaration.
struct ScriptedFixture : ::testing::Test {
    support::Harness h;
    engine::ScriptedNetworks fake = AdNetworks::of(h.scene()).useScripted();
    std::vector<std::string> heard;
};

TEST_F(ScriptedFixture, EachFakeNotesTheServicesCallsInOrder) {
    auto& a = fake.a;
    a.initialize("app");
    a.loadBanner("b1", engine::BannerPosition::Top);
    a.loadInterstitial("i1");
    EXPECT_FALSE(a.isInterstitialLoaded());
    a.showInterstitial();
    a.loadRewarded("r1");
    a.showBanner();
    a.hideBanner();
    a.destroyBanner();
    // The comparison is exact, so questions such as isInterstitialLoaded() count as calls, and a
    // show with nothing loaded is noted as well.
    EXPECT_EQ(a.calls(), (Lines{"initialize(app)", "loadBanner(b1, top)", "loadInterstitial(i1)",
                                "isInterstitialLoaded()", "showInterstitial()", "loadRewarded(r1)",
                                "showBanner()", "hideBanner()", "destroyBanner()"}));
    EXPECT_EQ(a.count("showInterstitial"), 1);
    EXPECT_EQ(a.count("show"), 0) << "counts whole names only";
    EXPECT_TRUE(a.shown().empty()) << "nothing was loaded";

    fake.b.start("app-b", "secret");
    fake.b.cacheInterstitial("menu");
    fake.b.hasInterstitial("menu");
    fake.b.showInterstitial("menu");
    // Only the first argument of start appears in the noted line.
    EXPECT_EQ(fake.b.calls(), (Lines{"start(app-b)", "cacheInterstitial(menu)", "hasInterstitial(menu)",
                                     "showInterstitial(menu)"}));

    fake.c.initialize("game", true);
    fake.c.isReady("video");
    fake.c.show("video", nullptr);
    EXPECT_EQ(fake.c.calls(), (Lines{"initialize(game, true)", "isReady(video)", "show(video)"}));
    h.frames(1);  // the failed result of that show goes to a null callback: skipped, not a crash
}

TEST_F(ScriptedFixture, NothingHappensUntilTheTestSaysAndThenOnlyInTheNextFrame) {
    fake.a.interstitialEvents.onLoaded = [&] { heard.push_back("loaded"); };
    fake.a.interstitialEvents.onOpened = [&] { heard.push_back("opened"); };
    fake.a.interstitialEvents.onClosed = [&] { heard.push_back("closed"); };
    fake.a.loadInterstitial("i1");
    h.frames(10);
    EXPECT_TRUE(heard.empty());

    // completeLoad changes the state at once but only queues the event: the advert already counts
    // as loaded before the callback has run.
    ASSERT_TRUE(fake.a.completeLoad("i1"));
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(fake.a.isInterstitialLoaded());
    h.frames(1);
    EXPECT_EQ(heard, (Lines{"loaded"}));

    fake.a.showInterstitial();
    EXPECT_EQ(fake.a.showing(), engine::AdFormat::Interstitial);
    // Opened and closed are both queued before the frame runs, so a single frame delivers them, in
    // that order.
    ASSERT_TRUE(fake.a.close());
    h.frames(1);
    EXPECT_EQ(heard, (Lines{"loaded", "opened", "closed"}));
    EXPECT_EQ(fake.a.shown(), (Lines{"i1"}));
    EXPECT_FALSE(fake.a.isInterstitialLoaded()) << "shown once";
}

TEST_F(ScriptedFixture, EventsCanBeDeliveredTwice) {
    int loaded = 0, closed = 0, dismissed = 0;
    fake.a.rewardedEvents.onLoaded = [&] { ++loaded; };
    fake.a.rewardedEvents.onClosed = [&] { ++closed; };
    fake.b.delegate.didDismissInterstitial = [&](const std::string&) { ++dismissed; };
    fake.a.loadRewarded("r1");
    fake.a.completeLoad("r1");
    // One load answered twice, then one show closed twice. A repeat is accepted, whereas an answer
    // to something that never happened is refused, as AnswersForLoadsNeverAskedForAreRefused
    // shows.
    fake.a.completeLoad("r1");
    fake.a.showRewarded();
    fake.a.close();
    fake.a.close();
    // B accepts a finished load for a location that was never asked for with cacheInterstitial; A
    // refuses the like.
    fake.b.completeLoad("menu");
    fake.b.showInterstitial("menu");
    h.frames(1);  // the show is decided in the delivery pass
    fake.b.close();
    fake.b.close();
    h.frames(1);
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(dismissed, 2);
}

// The guard the game's service needs: its callbacks hold a Ref to it, not a bare pointer.
class ToyService : public engine::ComponentOf<ToyService> {
public:
    static constexpr const char* kTypeName = "ToyService";
    int closedSeen = 0;
    // The callback holds its Ref by value and checks it before touching the component. It counts
    // the delivery first, so a test can see that the event came even with no service left to note
    // it. The callback keeps the bare deliveries pointer, so the counter must outlive it.
    void listen(engine::ScriptedNetworkA& a, int* deliveries) {
        a.interstitialEvents.onClosed = [self = engine::Ref<ToyService>(this), deliveries] {
            ++*deliveries;
            if (ToyService* s = self.get()) ++s->closedSeen;
        };
    }
};

TEST_F(ScriptedFixture, EventsStillArriveAfterTheServiceIsGone) {
    int deliveries = 0;
    engine::Node* node = h.root("Services");
    node->addComponent<ToyService>()->listen(fake.a, &deliveries);
    fake.a.loadInterstitial("i1");
    fake.a.completeLoad("i1");
    fake.a.showInterstitial();
    // The service goes while its advert is still up. The frame that follows completes the removal
    // before the close is queued, so the callback runs with its component already gone.
    node->destroy();
    h.frames(1);
    ASSERT_TRUE(fake.a.close());
    h.frames(1);
    EXPECT_EQ(deliveries, 1) << "the fake calls whatever callback it holds";
    EXPECT_EQ(h.scene().findRoot("Services"), nullptr);
}

TEST_F(ScriptedFixture, ShowResultsAreTheTestsChoice) {
    struct Case {
        std::function<bool(engine::ScriptedNetworkC&)> say;
        ShowResult expected;
    };
    const Case cases[] = {
        {[](engine::ScriptedNetworkC& c) { return c.finish(); }, ShowResult::Finished},
        {[](engine::ScriptedNetworkC& c) { return c.skip(); }, ShowResult::Skipped},
        {[](engine::ScriptedNetworkC& c) { return c.fail(); }, ShowResult::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::showResultName(c.expected));
        std::vector<ShowResult> results;
        // Needed again in each row, since the show of the row before used the readiness up.
        fake.c.setReady("video");
        EXPECT_TRUE(fake.c.isReady("video"));
        fake.c.show("video", [&](ShowResult r) { results.push_back(r); });
        EXPECT_FALSE(fake.c.isReady("video")) << "a show uses readiness up";
        // An accepted show stays open while frames pass; its result comes only after the test has
        // chosen one.
        h.frames(2);
        EXPECT_TRUE(results.empty());
        ASSERT_TRUE(c.say(fake.c));
        h.frames(1);
        EXPECT_EQ(results, (std::vector<ShowResult>{c.expected}));
    }
    std::vector<ShowResult> notReady;
    // The last row left the placement not ready, so this show fails by itself, with no call to
    // fail().
    fake.c.show("video", [&](ShowResult r) { notReady.push_back(r); });
    h.frames(1);
    EXPECT_EQ(notReady, (std::vector<ShowResult>{ShowResult::Failed}));
}

TEST_F(ScriptedFixture, ShouldDisplayIsAskedBeforeAScriptedShow) {
    bool allow = false;
    fake.b.delegate.shouldDisplayInterstitial = [&](const std::string&) { return allow; };
    fake.b.completeLoad("menu");
    fake.b.showInterstitial("menu");
    h.frames(1);
    EXPECT_EQ(fake.b.cancelledShows(), 1);
    EXPECT_TRUE(fake.b.shown().empty());
    EXPECT_FALSE(fake.b.close()) << "nothing was shown to close";
    allow = true;
    // The cancelled show left the advert loaded, so it goes up now without a second completeLoad.
    fake.b.showInterstitial("menu");
    h.frames(1);
    EXPECT_EQ(fake.b.shown(), (Lines{"menu"}));
}

TEST_F(ScriptedFixture, AnswersForLoadsNeverAskedForAreRefused) {
    EXPECT_FALSE(fake.a.completeLoad("never"));
    EXPECT_FALSE(fake.a.failLoad("never", "no fill"));
    EXPECT_FALSE(fake.a.close());
    EXPECT_FALSE(fake.c.finish());
    // One error for each of the four refused calls. Nothing is queued either, so no callback can
    // follow in a later frame.
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "scripted network"), 4);
    EXPECT_EQ(fake.a.queuedCallbacks() + fake.c.queuedCallbacks(), 0u);
}

TEST(ScriptedNetworkStandalone, DeliversWhenAskedWithoutABundle) {
    engine::ScriptedNetworkB b;
    std::vector<std::string> cached;
    b.delegate.didCacheInterstitial = [&](const std::string& l) { cached.push_back(l); };
    b.completeLoad("menu");
    EXPECT_TRUE(cached.empty());
    // There is no scene here to run frames, so the queue is emptied by hand; this call stands in
    // for the delivery that a frame does in the tests above.
    b.deliverQueued();
    EXPECT_EQ(cached, (Lines{"menu"}));
}

}  // namespace
