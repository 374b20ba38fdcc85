// The advert service against scripted networks: set-up, which network wins a request, reloading, failures,
// late and repeated callbacks, the secret signature and the links.
#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/ui/selection.h"
#include "tests/game/services/ads_fixture.h"

namespace {

using adsfixture::AdsFixture;
using engine::AdNetworkId;
using engine::AdRecordKind;
using game::AdsManager;
using Strings = std::vector<std::string>;

// ---- set-up ----

TEST_F(AdsFixture, SetsEveryEnabledNetworkUpBeforeItsFirstFrameInOrder) {
    AdsManager& ads = addService();
    // addService only fills in settings, so the call lists must stay empty until the first frame.
    // Other tests rely on this gap to change settings before the set-up.
    EXPECT_TRUE(nets.a.calls().empty() && nets.b.calls().empty() && nets.c.calls().empty())
        << "nothing happens at creation";
    h.frames(1);

    // The recorded call names the app id alone, so the signature has to be checked separately
    // through startedWith.
    EXPECT_EQ(nets.b.calls(), (Strings{"start(b-app)", "cacheInterstitial(Default)"}));
    EXPECT_TRUE(nets.b.startedWith("b-app", adsfixture::kSignature));
    EXPECT_EQ(nets.a.calls(), (Strings{"initialize(a-app)", "loadBanner(banner-1, bottom)",
                                       "loadInterstitial(inter-1)", "loadRewarded(reward-1)"}));
    EXPECT_EQ(nets.c.calls(), (Strings{"initialize(c-game, true)"}));
    EXPECT_EQ(ads.gameID, "c-game");
    // These are static members, read through the class. The set-up has to have filled them from
    // the settings of this one instance.
    EXPECT_EQ(AdsManager::interstitialID, "inter-1");
    EXPECT_EQ(AdsManager::rewardedVideoID, "reward-1");
    EXPECT_EQ(AdsManager::bannerAdPosition, AdsManager::BannerPosition::Bottom);

    // Network B first, then A: the record book keeps the order across networks.
    const auto& records = engine::AdNetworks::of(h.scene()).records();
    // An assertion that stops the test, because the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].network, AdNetworkId::B);
    EXPECT_EQ(records[1].network, AdNetworkId::A);

    h.frames(5);
    EXPECT_EQ(nets.a.calls().size(), 4u) << "set-up runs once";
}

// The switches are changed between addService and the first frame. With banner and rewarded video
// off, network A's four set-up calls shrink to two, and the optional views for the formats left
// out stay empty.
TEST_F(AdsFixture, SetsUpOnlyWhatIsSwitchedOn) {
    AdsManager& ads = addService();
    ads.enableNetworkB = false;
    ads.enableNetworkC = false;
    ads.setupNetworkABanner = false;
    ads.setupNetworkARewardedVideo = false;
    h.frames(1);
    EXPECT_TRUE(nets.b.calls().empty());
    EXPECT_TRUE(nets.c.calls().empty());
    EXPECT_EQ(nets.a.calls(), (Strings{"initialize(a-app)", "loadInterstitial(inter-1)"}));
    EXPECT_EQ(ads.gameID, "");
    EXPECT_FALSE(AdsManager::bannerView.has_value());
    EXPECT_FALSE(AdsManager::rewardedVideoAd.has_value());
}

TEST_F(AdsFixture, ALoadedBannerGoesOnScreenAtTheTopUnlessSetToBottom) {
    AdsManager& ads = addService();
    ads.bannerPosition = AdsManager::BannerPosition::Top;
    h.frames(1);
    EXPECT_EQ(nets.a.count("loadBanner"), 1);
    // Entry 0 is the initialize call, so the banner request is entry 1. Its text carries the
    // position, which is how Top is told from the fixture's Bottom.
    EXPECT_EQ(nets.a.calls()[1], "loadBanner(banner-1, top)");
    nets.a.completeLoad("banner-1");
    h.frames(1);
    EXPECT_TRUE(nets.a.bannerVisible());
    EXPECT_EQ(nets.a.count("hideBanner") + nets.a.count("destroyBanner"), 0);
}

// ---- which network wins ----

struct OrderCase {
    // Used only to label a failing row; the request itself is made through the member pointer
    // below.
    const char* operation;
    void (AdsManager::*call)();
    const char* ready;  // see AdsFixture::makeReady
    // In the format of AdsFixture::shown(), with an empty string where no advert may appear.
    const char* expected;
};

// GoogleTest finds this overload by argument type and prints the row with it instead of dumping
// its bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.operation << " ready '" << c.ready << "'";
}

class AdsOrder : public AdsFixture, public ::testing::WithParamInterface<OrderCase> {};

// Adverts are made ready before the request, since makeReady also runs a frame. Comparing the
// whole shown() string checks the winner and that no other network showed anything: for ShowAdvert
// with "BC" it must be exactly "C:video", although B was ready too.
TEST_P(AdsOrder, ShowsAtMostOneAdvertFromTheFirstReadyNetwork) {
    const OrderCase& c = GetParam();
    AdsManager& ads = setUpService();
    makeReady(c.ready);
    (ads.*c.call)();
    h.frames(2);
    EXPECT_EQ(shown(), c.expected);
}

// For the three-letter operations the suffix gives the order of asking: ShowAdvertBAC with "AC"
// passes over B and shows A. Rewarded adverts do not serve a plain request, so ShowAdvert with
// "RV" shows nothing. V does not count alone for the fallback from A either: "CV" gives C's
// rewarded video, but "AV" gives nothing, because C's default placement is not ready.
constexpr OrderCase kOrderCases[] = {
    // The game's own request: A, then C, then B.
    {"ShowAdvert", &AdsManager::ShowAdvert, "ABC", "A:inter-1"},
    {"ShowAdvert", &AdsManager::ShowAdvert, "AB", "A:inter-1"},
    {"ShowAdvert", &AdsManager::ShowAdvert, "BC", "C:video"},
    {"ShowAdvert", &AdsManager::ShowAdvert, "B", "B:Default"},
    {"ShowAdvert", &AdsManager::ShowAdvert, "RV", ""},
    {"ShowAdvert", &AdsManager::ShowAdvert, "", ""},
    {"ShowAdvertBCA", &AdsManager::ShowAdvertBCA, "ABC", "B:Default"},
    {"ShowAdvertBCA", &AdsManager::ShowAdvertBCA, "AC", "C:video"},
    {"ShowAdvertBCA", &AdsManager::ShowAdvertBCA, "A", "A:inter-1"},
    {"ShowAdvertABC", &AdsManager::ShowAdvertABC, "ABC", "A:inter-1"},
    {"ShowAdvertABC", &AdsManager::ShowAdvertABC, "BC", "B:Default"},
    {"ShowAdvertABC", &AdsManager::ShowAdvertABC, "C", "C:video"},
    {"ShowAdvertBAC", &AdsManager::ShowAdvertBAC, "ABC", "B:Default"},
    {"ShowAdvertBAC", &AdsManager::ShowAdvertBAC, "AC", "A:inter-1"},
    {"ShowAdvertBAC", &AdsManager::ShowAdvertBAC, "C", "C:video"},
    {"ShowAdvertBAC", &AdsManager::ShowAdvertBAC, "", ""},
    // One network each.
    {"ShowNetworkAInterstitial", &AdsManager::ShowNetworkAInterstitial, "BCR", ""},
    {"ShowNetworkAInterstitial", &AdsManager::ShowNetworkAInterstitial, "A", "A:inter-1"},
    {"showNetworkBInterstitial", &AdsManager::showNetworkBInterstitial, "ACRV", ""},
    {"showNetworkBInterstitial", &AdsManager::showNetworkBInterstitial, "B", "B:Default"},
    {"ShowNetworkCVideo", &AdsManager::ShowNetworkCVideo, "C", "C:video"},
    // Rewarded: each network falls back on the other.
    {"ShowNetworkARewardedVideo", &AdsManager::ShowNetworkARewardedVideo, "RCV", "A:reward-1"},
    {"ShowNetworkARewardedVideo", &AdsManager::ShowNetworkARewardedVideo, "CV", "C:rewardedVideo"},
    {"ShowNetworkARewardedVideo", &AdsManager::ShowNetworkARewardedVideo, "AV", ""},
    {"ShowNetworkCRewardedVideo", &AdsManager::ShowNetworkCRewardedVideo, "RCV", "C:rewardedVideo"},
    {"ShowNetworkCRewardedVideo", &AdsManager::ShowNetworkCRewardedVideo, "R", "A:reward-1"},
};

// No name generator here: operations repeat across rows and GoogleTest needs unique test names, so
// the rows are numbered and PrintTo tells them apart.
INSTANTIATE_TEST_SUITE_P(Table, AdsOrder, ::testing::ValuesIn(kOrderCases));

TEST_F(AdsFixture, CVideoIsShownWithoutAskingWhetherItIsReady) {
    AdsManager& ads = setUpService();
    ads.ShowNetworkCVideo();
    // ShowAdvert does ask C first, as its "placement 'video' not ready" answer elsewhere shows.
    // This direct operation skips the question, so with nothing ready the show still goes out
    // once.
    EXPECT_EQ(nets.c.count("isReady"), 0);
    EXPECT_EQ(nets.c.count("show"), 1);
    h.frames(1);  // a show of nothing fails, and is written down as an error
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "NetworkC >> video failed"), 1);
}

TEST_F(AdsFixture, WithNetworkAOffTheRequestSkipsItWithoutAsking) {
    AdsManager& ads = addService();
    ads.enableNetworkA = false;
    h.frames(1);
    makeReady("C");
    ads.ShowAdvert();
    // Network A must not even be queried when its switch is off; a mere "no" from it would lead to
    // the same advert and hide the difference.
    EXPECT_EQ(nets.a.count("isInterstitialLoaded"), 0);
    EXPECT_EQ(shown(), "C:video");
}

TEST_F(AdsFixture, ADroppedRequestLeavesNoTrace) {
    AdsManager& ads = setUpService();
    // The set-up may have logged lines of its own, so the log is emptied to leave only what the
    // request writes.
    h.log().clear();
    ads.ShowAdvert();
    h.frames(3);
    EXPECT_TRUE(h.log().lines().empty());
    EXPECT_EQ(nets.a.count("showInterstitial") + nets.b.count("showInterstitial") + nets.c.count("show"), 0);
}

// Every request is noted for the report, shown or dropped: when, at which control, what each network said.
TEST_F(AdsFixture, EveryRequestIsNotedWithThePressedControlAndEachNetworksAnswer) {
    // Three requests follow: one with nothing ready, one with only C ready, and one with no
    // control selected and network A's interstitial missing.
    AdsManager& ads = setUpService();
    engine::Node* button = h.root("nextButton");
    // The selected node stands for the pressed control; its name is what the request must record.
    engine::UiSelection::of(h.scene()).select(button);
    ads.ShowAdvert();
    makeReady("C");
    ads.ShowAdvertBCA();
    engine::UiSelection::of(h.scene()).clear();
    AdsManager::interstitial.reset();  // as if network A's interstitial was never set up
    ads.ShowAdvertABC();

    const auto& requests = engine::AdNetworks::of(h.scene()).showRequests();
    ASSERT_EQ(requests.size(), 3u);
    using engine::AdAnswer;
    const engine::AdShowRequest& dropped = requests[0];
    EXPECT_EQ(dropped.operation, "ShowAdvert");
    EXPECT_EQ(dropped.control, "nextButton");
    // makeReady ran one frame after this request, so the frame noted is the current one less one.
    EXPECT_EQ(dropped.frame, h.scene().clock().frame - 1) << "noted in the frame it was asked";
    EXPECT_FALSE(dropped.shown);
    // The answers stand in the order of asking, A, C, B for ShowAdvert. All three are listed
    // because none could show, each with its own reason.
    EXPECT_EQ(dropped.asked,
              (std::vector<AdAnswer>{{AdNetworkId::A, false, "interstitial not loaded"},
                                     {AdNetworkId::C, false, "placement 'video' not ready"},
                                     {AdNetworkId::B, false, "no interstitial cached at 'Default'"}}));
    const engine::AdShowRequest& shownByC = requests[1];
    EXPECT_EQ(shownByC.operation, "ShowAdvertBCA");
    EXPECT_TRUE(shownByC.shown);
    EXPECT_EQ(shownByC.shownBy, AdNetworkId::C);
    // Asking stops at the first network that can show, so A is absent here. The network that
    // showed has an empty reason.
    EXPECT_EQ(shownByC.asked,
              (std::vector<AdAnswer>{{AdNetworkId::B, false, "no interstitial cached at 'Default'"},
                                     {AdNetworkId::C, true, ""}}));
    EXPECT_EQ(requests[2].control, "");
    EXPECT_EQ(requests[2].asked.front(), (AdAnswer{AdNetworkId::A, false, "no interstitial requested"}));
    // Still a single entry after the third request: C's one readiness was used up by the second,
    // so asking it again shows nothing.
    EXPECT_EQ(shown(), "C:video");
}

// ---- reloading ----

struct ReloadCase {
    // Becomes part of the test's name through the generator below, so it must be unique and made
    // of letters, digits or underscores.
    const char* name;
    const char* ready;
    void (AdsManager::*show)();
    // A plain function pointer, which lambdas without captures convert to; the networks therefore
    // come in as an argument.
    bool (*close)(engine::ScriptedNetworks&);
    const char* reloadCall;  // counted on the network that showed
    AdNetworkId network;
    const char* closedLine;
};

void PrintTo(const ReloadCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsReload : public AdsFixture, public ::testing::WithParamInterface<ReloadCase> {
protected:
    // Counts on B for a B row and on A for everything else, so a row for network C would need a
    // branch of its own here.
    int reloads() {
        const ReloadCase& c = GetParam();
        return c.network == AdNetworkId::B ? nets.b.count(c.reloadCall) : nets.a.count(c.reloadCall);
    }
};

// The load count goes 1 from the set-up, 2 after the first close, and must stay 2 after the
// second. The closed line is likewise written once. Without the service ignoring the repeat, each
// extra close would ask for another advert.
TEST_P(AdsReload, AClosedAdvertIsReplacedOnceEvenWhenTheCloseComesTwice) {
    const ReloadCase& c = GetParam();
    AdsManager& ads = setUpService();
    makeReady(c.ready);
    (ads.*c.show)();
    h.frames(1);
    ASSERT_NE(shown(), "");
    EXPECT_EQ(reloads(), 1) << "only the set-up's request so far";

    ASSERT_TRUE(c.close(nets));
    h.frames(1);
    EXPECT_EQ(reloads(), 2);
    EXPECT_EQ(linesWith(c.closedLine), 1);

    // The scripted network reports the same close again and accepts it. Three frames follow, so
    // that a reload started a little later would be counted too.
    ASSERT_TRUE(c.close(nets));
    h.frames(3);
    EXPECT_EQ(reloads(), 2);
    EXPECT_EQ(linesWith(c.closedLine), 1);
}

// Both A rows use the same close(), which acts on whatever A is showing. The show operation and
// the expected reload call are what separate interstitial from rewarded video.
const ReloadCase kReloadCases[] = {
    {"NetworkAInterstitial", "A", &AdsManager::ShowAdvert,
     [](engine::ScriptedNetworks& n) { return n.a.close(); }, "loadInterstitial", AdNetworkId::A,
     "NetworkA >> interstitial closed"},
    {"NetworkARewarded", "R", &AdsManager::ShowNetworkARewardedVideo,
     [](engine::ScriptedNetworks& n) { return n.a.close(); }, "loadRewarded", AdNetworkId::A,
     "NetworkA >> rewarded video closed"},
    {"NetworkBInterstitial", "B", &AdsManager::showNetworkBInterstitial,
     [](engine::ScriptedNetworks& n) { return n.b.close(); }, "cacheInterstitial", AdNetworkId::B,
     "NetworkB >> interstitial closed"},
};

INSTANTIATE_TEST_SUITE_P(Table, AdsReload, ::testing::ValuesIn(kReloadCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdsFixture, AReloadedInterstitialIsShownByTheNextRequest) {
    AdsManager& ads = setUpService();
    makeReady("A");
    ads.ShowAdvert();
    h.frames(1);
    nets.a.close();
    h.frames(1);
    ads.ShowAdvert();
    // shown() is a running history, so the earlier advert stays in it. One entry means this
    // request added nothing, and the second entry comes only after the replacement has loaded.
    EXPECT_EQ(shown(), "A:inter-1") << "the fresh one is still loading";
    makeReady("A");
    ads.ShowAdvert();
    EXPECT_EQ(shown(), "A:inter-1 A:inter-1");
}

// ---- failures ----

struct FailCase {
    const char* name;
    bool (*fail)(engine::ScriptedNetworks&);
    // The call counted to prove there was no retry; the set-up makes it once.
    const char* loadCall;
    AdNetworkId network;
    const char* line;
};

void PrintTo(const FailCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsFailure : public AdsFixture, public ::testing::WithParamInterface<FailCase> {};

// Thirty seconds pass after the failure with the load count still 1, which rules out a delayed
// retry as well as an immediate one. Then both a plain and a rewarded request are made, so
// whichever format failed in this row is asked for, and neither may show anything.
TEST_P(AdsFailure, AFailedLoadIsLoggedWithItsReasonAndNeverRetried) {
    const FailCase& c = GetParam();
    AdsManager& ads = setUpService();
    ASSERT_TRUE(c.fail(nets));
    h.advance(30);
    const int loads = c.network == AdNetworkId::B ? nets.b.count(c.loadCall) : nets.a.count(c.loadCall);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning, c.line), 1);

    ads.ShowAdvert();
    ads.ShowNetworkARewardedVideo();
    h.frames(1);
    EXPECT_EQ(shown(), "");
}

// Each expected line ends in the reason given to failLoad, and network B's also names the
// location.
const FailCase kFailCases[] = {
    {"NetworkAInterstitial", [](engine::ScriptedNetworks& n) { return n.a.failLoad("inter-1", "no fill"); },
     "loadInterstitial", AdNetworkId::A, "NetworkA >> interstitial failed to load: no fill"},
    {"NetworkARewarded", [](engine::ScriptedNetworks& n) { return n.a.failLoad("reward-1", "no fill"); },
     "loadRewarded", AdNetworkId::A, "NetworkA >> rewarded video failed to load: no fill"},
    {"NetworkBInterstitial", [](engine::ScriptedNetworks& n) { return n.b.failLoad("Default", "no fill"); },
     "cacheInterstitial", AdNetworkId::B, "NetworkB >> interstitial failed to load at 'Default': no fill"},
};

INSTANTIATE_TEST_SUITE_P(Table, AdsFailure, ::testing::ValuesIn(kFailCases),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- what is only written down ----

struct ResultCase {
    void (AdsManager::*show)();
    const char* ready;
    // Takes network C alone, as the rows differ only in how its advert ends.
    bool (*result)(engine::ScriptedNetworkC&);
    engine::LogLevel level;
    // Compared with the whole text of the line, not searched for within it, and printed as the
    // row's label.
    const char* line;
};

void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.line;
}

class AdsCResult : public AdsFixture, public ::testing::WithParamInterface<ResultCase> {};

// The result is delivered twice before a frame runs, and the log must then hold exactly one line.
// Only the first result for a show may be written.
TEST_P(AdsCResult, EachResultIsLoggedOnceAtItsLevel) {
    const ResultCase& c = GetParam();
    AdsManager& ads = setUpService();
    makeReady(c.ready);
    (ads.*c.show)();
    // Cleared after the show, so lines from the set-up and the request do not count towards the
    // single line expected.
    h.log().clear();
    ASSERT_TRUE(c.result(nets.c));
    ASSERT_TRUE(c.result(nets.c));  // a network repeating itself
    h.frames(1);
    ASSERT_EQ(h.log().lines().size(), 1u);
    EXPECT_EQ(h.log().lines()[0].level, c.level);
    EXPECT_EQ(h.log().lines()[0].text, c.line);
}

// The three endings map to three levels: finished is Info, skipped is Warning, failed is Error.
// The rewarded rows make both of C's placements ready, and their lines also say whether a reward
// is due, which is so only for a finished video.
const ResultCase kResultCases[] = {
    {&AdsManager::ShowNetworkCVideo, "C", [](engine::ScriptedNetworkC& n) { return n.finish(); },
     engine::LogLevel::Info, "NetworkC >> video finished"},
    {&AdsManager::ShowNetworkCVideo, "C", [](engine::ScriptedNetworkC& n) { return n.skip(); },
     engine::LogLevel::Warning, "NetworkC >> video skipped"},
    {&AdsManager::ShowNetworkCVideo, "C", [](engine::ScriptedNetworkC& n) { return n.fail(); },
     engine::LogLevel::Error, "NetworkC >> video failed"},
    {&AdsManager::ShowNetworkCRewardedVideo, "CV", [](engine::ScriptedNetworkC& n) { return n.finish(); },
     engine::LogLevel::Info, "NetworkC >> rewarded video finished: the player should be rewarded"},
    {&AdsManager::ShowNetworkCRewardedVideo, "CV", [](engine::ScriptedNetworkC& n) { return n.skip(); },
     engine::LogLevel::Warning, "NetworkC >> rewarded video skipped: the player should not be rewarded"},
    {&AdsManager::ShowNetworkCRewardedVideo, "CV", [](engine::ScriptedNetworkC& n) { return n.fail(); },
     engine::LogLevel::Error, "NetworkC >> rewarded video failed: the player should not be rewarded"},
};

INSTANTIATE_TEST_SUITE_P(Table, AdsCResult, ::testing::ValuesIn(kResultCases));

TEST_F(AdsFixture, NetworkBIsAlwaysToldYesAndItsEventsAreLogged) {
    AdsManager& ads = setUpService();
    makeReady("B");
    EXPECT_EQ(linesWith("NetworkB >> interstitial cached at 'Default'"), 1);
    ads.showNetworkBInterstitial();
    h.frames(1);
    // Network B asks before it displays. No cancelled show means the service answered yes, which
    // the logged line confirms.
    EXPECT_EQ(nets.b.cancelledShows(), 0);
    EXPECT_EQ(linesWith("NetworkB >> may display interstitial at 'Default': yes"), 1);
    nets.b.click();
    h.frames(1);
    EXPECT_EQ(linesWith("NetworkB >> interstitial clicked at 'Default'"), 1);
}

TEST_F(AdsFixture, ARewardIsLoggedAndTheRewardedVideoReloads) {
    AdsManager& ads = setUpService();
    makeReady("R");
    ads.ShowNetworkARewardedVideo();
    h.frames(1);
    EXPECT_EQ(linesWith("NetworkA >> rewarded video opening"), 1);
    EXPECT_EQ(linesWith("NetworkA >> rewarded video started"), 1);
    nets.a.reward("coins", 5);
    nets.a.close();
    h.frames(1);
    EXPECT_EQ(linesWith("NetworkA >> rewarded video rewarded 5 coins"), 1);
    // The close comes after the reward, so the reload it causes must be the last call network A
    // received.
    EXPECT_EQ(nets.a.calls().back(), "loadRewarded(reward-1)");
}

// ---- the service gone ----

TEST_F(AdsFixture, CallbacksAfterTheServiceIsGoneChangeNothing) {
    AdsManager& ads = setUpService();
    makeReady("ABR");
    ads.ShowNetworkAInterstitial();
    h.frames(1);
    nets.c.setReady("video");
    ads.ShowNetworkCVideo();
    ads.showNetworkBInterstitial();
    h.frames(1);
    // Each network must have an advert up before the service goes, so that its later close or
    // finish has something to end. The string is in network order, not the order of the requests,
    // which was A, C, B.
    ASSERT_EQ(shown(), "A:inter-1 B:Default C:video");

    h.scene().findRoot("AdsManager")->destroy();
    h.frames(1);
    h.log().clear();
    // With the log and these call lists emptied after the service is gone, anything found in them
    // later was caused by a late callback.
    nets.a.clearCalls();
    nets.b.clearCalls();

    // Closing A's and B's adverts would normally start reloads, and the load results below would
    // normally reach the service. None of it may lead to a call or a log line now.
    nets.a.close();
    nets.b.close();
    nets.c.finish();
    nets.a.completeLoad("reward-1");
    nets.a.failLoad("inter-1", "late");
    h.frames(3);
    EXPECT_TRUE(nets.a.calls().empty());
    EXPECT_TRUE(nets.b.calls().empty());
    EXPECT_TRUE(h.log().lines().empty());
}

TEST_F(AdsFixture, ASecondServiceRemovesItselfAndLeavesTheFirstInCharge) {
    AdsManager& first = setUpService();
    auto* second = h.root("second")->addComponent<AdsManager>();
    // Gives the duplicate a network it would start if its set-up ran; a second start call on B
    // would then give it away.
    second->enableNetworkB = true;
    EXPECT_EQ(AdsManager::instance(), &first);
    h.frames(2);
    EXPECT_EQ(h.scene().findRoot("second"), nullptr);
    EXPECT_EQ(nets.b.count("start"), 1) << "the duplicate sets nothing up";
    EXPECT_EQ(AdsManager::instance(), &first);
    EXPECT_TRUE(h.scene().findRoot("AdsManager")->keptAcrossLoads());

    makeReady("B");  // the first one's network B callbacks are still attached
    EXPECT_EQ(linesWith("NetworkB >> interstitial cached"), 1);
}

// The load completes while the service is disabled and leaves no network B line at all. After it
// is enabled again, a failure is logged once, so the callbacks are attached again and not doubled.
TEST_F(AdsFixture, ADisabledServiceNoLongerHearsNetworkB) {
    AdsManager& ads = setUpService();
    ads.setEnabled(false);
    makeReady("B");
    EXPECT_EQ(linesWith("NetworkB >>"), 0);
    ads.setEnabled(true);
    nets.b.failLoad("Default", "gone");
    h.frames(1);
    EXPECT_EQ(linesWith("NetworkB >> interstitial failed to load at 'Default': gone"), 1);
}

// ---- the secret ----

TEST_F(AdsFixture, TheSignatureNeverReachesTheLogAndEveryLineCarriesItsNetworkTag) {
    // Makes the networks report as many kinds of event as practical, since a signature could slip
    // into a line of any of them. The shows use A, then B, then C, so each has an advert to click,
    // close or skip.
    AdsManager& ads = setUpService();
    makeReady("ARBCV");
    nets.a.completeLoad("banner-1");
    h.frames(1);
    ads.ShowAdvert();
    ads.ShowAdvertBCA();
    ads.ShowNetworkCRewardedVideo();
    h.frames(1);
    nets.a.leaveApplication();
    nets.a.close();
    nets.b.click();
    nets.b.close();
    nets.c.skip();
    h.frames(1);
    // The closes above set off reloads during the last frame, so there are loads under way for
    // these failures to end.
    nets.b.failLoad("Default", "no fill");
    nets.a.failLoad("inter-1", "no fill");
    h.frames(2);

    // Guards the loop below, which would pass without checking anything on an empty log.
    ASSERT_GT(h.log().lines().size(), 10u);
    for (const auto& line : h.log().lines()) {
        EXPECT_EQ(line.text.find(adsfixture::kSignature), std::string::npos) << line.text;
        // rfind with position 0 matches only at the very start, so a tag further into the line
        // does not count.
        const bool tagged = line.text.rfind("NetworkA >> ", 0) == 0 ||
                            line.text.rfind("NetworkB >> ", 0) == 0 ||
                            line.text.rfind("NetworkC >> ", 0) == 0;
        EXPECT_TRUE(tagged) << line.text;
    }
    // The record book is a second place the signature could surface, so its printed form is
    // checked as well.
    for (const auto& record : engine::AdNetworks::of(h.scene()).records()) {
        EXPECT_EQ(engine::describe(record).find(adsfixture::kSignature), std::string::npos);
    }
}

// ---- links ----

struct LinkCase {
    void (AdsManager::*open)();
    // A pointer to the setting itself, so one test can read the expected link from it and then
    // overwrite it.
    std::string AdsManager::*setting;
    const char* operation;
};

class AdsLinks : public AdsFixture, public ::testing::WithParamInterface<LinkCase> {
protected:
    engine::Application& app() { return engine::Application::of(h.scene()); }
    // With the gate off a link opens at once, which lets the test look at the scheme check alone.
    void SetUp() override { app().setLinkSettings({.grownUpGate = false}); }
};

// The set link opens first and is recorded. A file: link and an empty one then each leave the
// count of opened links at 1 and add one warning, hence the 2 at the end.
TEST_P(AdsLinks, OpensItsSettingAndRefusesOtherSchemes) {
    const LinkCase& c = GetParam();
    AdsManager& ads = setUpService();
    (ads.*c.open)();
    EXPECT_EQ(app().openedLinks(), (Strings{ads.*c.setting}));

    ads.*c.setting = "file:///etc/passwd";
    (ads.*c.open)();
    ads.*c.setting = "";
    (ads.*c.open)();
    EXPECT_EQ(app().openedLinks().size(), 1u);
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning, std::string(c.operation) + ": the link"), 2);
}

const LinkCase kLinkCases[] = {
    {&AdsManager::RateUs, &AdsManager::rateUsUrl, "RateUs"},
    {&AdsManager::MoreApps, &AdsManager::moreAppsUrl, "MoreApps"},
    {&AdsManager::PrivacyPolicy, &AdsManager::privacyPolicyUrl, "PrivacyPolicy"},
};

// The operation can serve as the test name here because each one appears in a single row.
INSTANTIATE_TEST_SUITE_P(Table, AdsLinks, ::testing::ValuesIn(kLinkCases),
                         [](const auto& p) { return std::string(p.param.operation); });

// The link settings are left as they come, so the gate is on. The presenter only notes the address
// and never answers, so the link must reach it unchanged and stay unopened.
TEST_F(AdsFixture, ALinkWaitsBehindTheGrownUpGate) {
    std::string gateFor;
    engine::Application::of(h.scene()).setGatePresenter(
        [&gateFor](engine::Scene&, engine::GateRequest request) { gateFor = request.url; });
    AdsManager& ads = setUpService();
    ads.RateUs();
    EXPECT_EQ(gateFor, "market://details?id=cooking");
    EXPECT_TRUE(engine::Application::of(h.scene()).openedLinks().empty());
}

}  // namespace
