// The house advert: on top of every screen, a big close button that closes it at once, exactly one closed
// event however it goes, and pictures picked from the settings with the scene's generator.
#include "engine/ads/house_advert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ads/ads_rig.h"
#include "tests/support/content_root_scope.h"

namespace {

using adstest::Lines;
using adstest::Rig;
using adstest::uncapped;
using engine::Node;

// Network B's interstitial loaded and shown: the house advert on top, or null.
Node* showInterstitial(Rig& r) {
    // The load takes 0.5 seconds under uncapped(), so 0.6 is enough. The extra frame after the
    // show is needed because B decides its show during the delivery at the next frame; without it
    // findRoot could come too early.
    r.local.b.cacheInterstitial("menu");
    r.h.advance(0.6);
    r.local.b.showInterstitial("menu");
    r.h.frames(1);
    return r.h.scene().findRoot("HouseAdvert");
}

// Walks up through the parents. A node counts as under itself, and a null node gives false.
bool isUnder(const Node* node, const Node* root) {
    for (; node; node = node->parent()) {
        if (node == root) return true;
    }
    return false;
}

// A game screen with a high canvas and a full-screen button, and an interstitial loaded and shown.
struct HouseAdvertFixture : ::testing::Test {
    Rig r{uncapped()};
    Node* game = nullptr;

    void SetUp() override {
        game = r.h.root("Game");
        game->rect = engine::RectData{{1024, 768}, {0.5f, 0.5f}};
        // A high order for a game screen, so the advert has to beat a real rival and not just the
        // default.
        game->addComponent<engine::Canvas>()->sortingOrder = 500;
        Node* button = game->createChild("PlayButton");
        // The button fills the whole screen, so a press that slipped past the advert would find it
        // wherever it landed.
        button->rect = engine::RectData{{1024, 768}, {0.5f, 0.5f}};
        button->addComponent<engine::Image>();
        button->addComponent<engine::Button>();
    }

    // The same steps through network A. Here the advert is looked up straight after the call, with
    // no frame in between, so its "opened" event may still be waiting for delivery.
    Node* showInterstitial() {
        r.local.a.loadInterstitial("unit-i");
        r.h.advance(0.6);
        r.local.a.showInterstitial();
        return r.h.scene().findRoot("HouseAdvert");
    }
};

TEST_F(HouseAdvertFixture, CoversEveryScreenAndOnlyItsCloseButtonTakesPresses) {
    Node* advert = showInterstitial();
    ASSERT_NE(advert, nullptr);
    // A screen opened while the advert is up still goes underneath it.
    Node* later = r.h.root("LaterScreen");
    later->rect = engine::RectData{{1024, 768}, {0.5f, 0.5f}};
    // Twice the order of the game's canvas and added after the advert, so neither a high number
    // nor a late arrival may put a screen on top.
    later->addComponent<engine::Canvas>()->sortingOrder = 1000;
    later->addComponent<engine::Image>();

    // The list runs from the bottom to the top, so its last node is the one drawn over all others.
    const std::vector<Node*> order = engine::drawOrder(r.h.scene());
    ASSERT_FALSE(order.empty());
    EXPECT_TRUE(isUnder(order.back(), advert)) << "topmost drawn: " << order.back()->name();

    Node* close = advert->findDescendant("CloseButton");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->rect.has_value());
    EXPECT_GE(close->rect->size.x, 120);
    EXPECT_GE(close->rect->size.y, 120);
    const engine::Vec3 at = close->position();
    const engine::UiHit onClose = engine::uiHitTest(r.h.scene(), {at.x, at.y});
    ASSERT_TRUE(onClose);
    EXPECT_EQ(onClose.button, close->getComponent<engine::Button>());

    // A point away from the close button but within the PlayButton, whose half sizes are 512 and
    // 384. If the advert let presses through, this one would reach the game.
    const engine::UiHit elsewhere = engine::uiHitTest(r.h.scene(), {-300, -100});
    ASSERT_TRUE(elsewhere);
    EXPECT_TRUE(isUnder(elsewhere.node, advert)) << "the press would reach " << elsewhere.node->name();
    // The advert is hit but no button is: the press is swallowed and does nothing.
    EXPECT_EQ(elsewhere.button, nullptr);

    const auto* caption = advert->findDescendant("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getComponent<engine::Text>()->text, "") << "the engine has no words of its own";
}

// The caption is the game's: given in the settings, it is on every advert and banner shown after.
TEST(HouseAdvertCaption, IsTheOneTheSettingsGive) {
    engine::LocalAdSettings settings = uncapped();
    settings.caption = "A caption of the game";
    Rig r(settings);
    Node* advert = showInterstitial(r);
    ASSERT_NE(advert, nullptr);
    EXPECT_EQ(advert->findDescendant("Caption")->getComponent<engine::Text>()->text, "A caption of the game");
    // The banner is asked for directly from the house advert, so no network has to load one first.
    Node* banner = r.local.house.showBanner(r.h.scene(), engine::BannerPosition::Bottom);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->findDescendant("Caption")->getComponent<engine::Text>()->text, "A caption of the game");

    // The Rig took its settings by value, so this change has no effect until setSettings hands
    // them over again.
    settings.caption = "Another";
    r.local.house.setSettings(settings);
    // Reading the template is enough here; no new advert has to be shown to see the new caption.
    EXPECT_EQ(r.local.house.advertTemplate().findDescendant("Caption")->getComponent<engine::Text>()->text,
              "Another");
}

TEST_F(HouseAdvertFixture, CloseButtonRemovesTheAdvertInThisFrameAndClosedComesOnce) {
    Node* advert = showInterstitial();
    ASSERT_NE(advert, nullptr);
    // One frame delivers "opened". take() then empties the journal, so the check at the end sees
    // only what closing sends.
    r.h.frames(1);
    EXPECT_EQ(r.take(), (Lines{"A.interstitial.loaded", "A.interstitial.opened"}));

    auto* close = advert->findDescendant("CloseButton")->getComponent<engine::Button>();
    ASSERT_TRUE(close->press());
    EXPECT_EQ(advert->callMethod("Close"), 1);  // a second tap in the same frame
    // The node is only marked here and goes away with the next frame, so `advert` may still be
    // used up to that point and not after it.
    EXPECT_TRUE(advert->pendingDestroy());
    r.h.frames(1);
    EXPECT_EQ(r.h.scene().findRoot("HouseAdvert"), nullptr);
    // The extra frames give a second "closed" the time to arrive, if the double tap had queued
    // one.
    r.h.frames(5);
    EXPECT_EQ(r.events, (Lines{"A.interstitial.closed"}));
}

// The game's side of the back key: counts the frames in which its every-frame poll sees it.
class BackPoll : public engine::ComponentOf<BackPoll> {
public:
    static constexpr const char* kTypeName = "BackPoll";
    int seen = 0;

protected:
    // Adds 1 for each frame in which the key is seen as down, so a key press that reaches the game
    // once leaves exactly 1.
    void onUpdate() override { seen += engine::Input::of(*scene()).backKeyDown(); }
};

TEST_F(HouseAdvertFixture, TheBackKeyClosesTheAdvertAndOnlyTheNextOneReachesTheGame) {
    auto* poll = game->addComponent<BackPoll>();
    ASSERT_NE(showInterstitial(), nullptr);
    engine::Input& input = engine::Input::of(r.h.scene());
    input.queueBackKey();
    // The advert must take the key before the game's poll in the same frame, or `seen` would
    // already be 1. The further frames show that the key does not come back later.
    r.h.frames(3);
    EXPECT_EQ(r.h.scene().findRoot("HouseAdvert"), nullptr);
    EXPECT_EQ(r.count("A.interstitial.closed"), 1);
    EXPECT_EQ(poll->seen, 0) << "the advert took the key";
    // With the advert gone, the same key now goes through to the game and is seen in a single
    // frame.
    input.queueBackKey();
    r.h.frames(2);
    EXPECT_EQ(poll->seen, 1);
}

TEST_F(HouseAdvertFixture, AdvertRemovedByAScreenChangeStillClosesOnce) {
    ASSERT_NE(showInterstitial(), nullptr);
    // No button is pressed and Close is not called: the advert disappears with the other roots,
    // and its removal alone must lead to the one "closed".
    r.h.scene().unloadRoots();
    r.h.frames(5);
    EXPECT_EQ(r.h.scene().findRoot("HouseAdvert"), nullptr);
    EXPECT_EQ(r.count("A.interstitial.closed"), 1);
}

TEST_F(HouseAdvertFixture, ClosingARewardedAdvertPaysTheRewardBeforeClosed) {
    r.local.a.loadRewarded("unit-r");
    r.h.advance(0.6);
    r.local.a.showRewarded();
    Node* advert = r.h.scene().findRoot("HouseAdvert");
    ASSERT_NE(advert, nullptr);
    // Closing counts as having watched the advert, so the press sends both events. The reward has
    // to come first, for a game that ends its wait on "closed" would otherwise miss it. The line
    // "treat x1" is the type "treat" with the amount 1.
    ASSERT_TRUE(advert->findDescendant("CloseButton")->getComponent<engine::Button>()->press());
    r.h.frames(2);
    EXPECT_EQ(r.events, (Lines{"A.rewarded.loaded", "A.rewarded.opened", "A.rewarded.rewarded:treat x1",
                               "A.rewarded.closed"}));
}

TEST_F(HouseAdvertFixture, ReplacingTheNetworksTakesTheirAdvertAlong) {
    ASSERT_NE(showInterstitial(), nullptr);
    // Frees the local networks, so r.local must not be used from here on. The journal in `r` stays
    // valid.
    r.ads.useScripted();
    r.h.frames(2);
    EXPECT_EQ(r.h.scene().findRoot("HouseAdvert"), nullptr);
    EXPECT_EQ(r.count("A.interstitial.closed"), 0) << "the network that would say so is gone";
}

// Shows the given number of adverts and returns the picture of each. Every call makes its own
// content folder and scene, so two calls have only the seed in common.
std::vector<std::string> picturesShown(std::uint32_t seed, int adverts) {
    support::TempDir content;
    // The content root is set before the Rig is built and, as locals are destroyed in reverse
    // order, stays set until the Rig is gone.
    support::ContentRootScope contentRoot(content.path());
    std::filesystem::create_directories(content / "art/dishes");
    for (const char* dish : {"pizza.svg", "soup.svg"})
        std::ofstream(content / "art/dishes" / dish) << "<svg/>";

    engine::LocalAdSettings settings = uncapped();
    // Only pizza and soup can be used. The others are a path that climbs out of the content
    // folder, an absolute path, and a file that was not created above.
    settings.housePictures = {"art/dishes/pizza.svg", "../outside.svg", "/etc/passwd", "art/dishes/soup.svg",
                              "art/dishes/missing.svg"};
    Rig r(settings, seed);
    std::vector<std::string> shown;
    for (int i = 0; i < adverts; ++i) {
        Node* advert = showInterstitial(r);
        // Stopping early returns a shorter list, which the caller's check of the size turns into a
        // failure.
        if (!advert) break;
        shown.push_back(advert->findDescendant("Picture")->getComponent<engine::Image>()->picture);
        // The advert has to be closed and removed before the next round, or findRoot could return
        // the old one.
        advert->callMethod("Close");
        r.h.frames(1);
    }
    // One warning per bad path although many adverts were shown: the list is checked once, not for
    // each advert.
    EXPECT_EQ(r.h.log().count(engine::LogLevel::Warning, "'../outside.svg' is refused"), 1);
    EXPECT_EQ(r.h.log().count(engine::LogLevel::Warning, "'/etc/passwd' is refused"), 1);
    EXPECT_EQ(r.h.log().count(engine::LogLevel::Warning, "'art/dishes/missing.svg' is refused"), 1);
    return shown;
}

TEST(HouseAdvertPictures, AreFoundOnceWhenTheFirstAdvertShows) {
    support::TempDir content;
    support::ContentRootScope contentRoot(content.path());
    std::filesystem::create_directories(content / "art/dishes");
    std::ofstream(content / "art/dishes/pizza.svg") << "<svg/>";
    engine::LocalAdSettings settings = uncapped();
    int asked = 0;
    // The settings give a function here instead of a list. The counter is captured by reference,
    // so it shows how often the engine really asks.
    settings.findHousePictures = [&asked] {
        ++asked;
        return std::vector<std::string>{"art/dishes/pizza.svg"};
    };
    Rig r(settings, 1);
    // A few frames without an advert: the search must wait until a picture is needed.
    r.h.frames(3);
    EXPECT_EQ(asked, 0) << "not before an advert shows";
    for (int i = 0; i < 2; ++i) {
        Node* advert = showInterstitial(r);
        ASSERT_NE(advert, nullptr);
        EXPECT_EQ(advert->findDescendant("Picture")->getComponent<engine::Image>()->picture,
                  "art/dishes/pizza.svg");
        advert->callMethod("Close");
        r.h.frames(1);
    }
    // Two adverts were shown but the function ran once, so the second advert used the list already
    // found.
    EXPECT_EQ(asked, 1);
}

TEST(HouseAdvertPictures, PickedFromTheSafePathsWithTheScenesSeededGenerator) {
    // Twelve picks from two dishes leave room for both to turn up. The seed is fixed, so the
    // outcome is the same on every run and the two counts below do not depend on luck.
    const std::vector<std::string> first = picturesShown(7, 12);
    ASSERT_EQ(first.size(), 12u);
    for (const auto& p : first) EXPECT_TRUE(p == "art/dishes/pizza.svg" || p == "art/dishes/soup.svg") << p;
    EXPECT_NE(std::count(first.begin(), first.end(), "art/dishes/pizza.svg"), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), "art/dishes/soup.svg"), 0);
    // The second call builds a new scene, so equal lists mean that the picks depend on the seed
    // and not on anything left from the first call.
    EXPECT_EQ(picturesShown(7, 12), first) << "the same seed shows the same dishes";
}

}  // namespace
