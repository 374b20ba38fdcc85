// The back key and the house advert: a showing advert takes the key and closes, and the navigation's own
// back-key table acts only once no advert shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/ad_networks.h"
#include "engine/ads/local_networks.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "game/services/navigation_manager.h"
#include "tests/game/services/services_fixture.h"

namespace {

using game::GameScene;
using game::NavigationManager;
using Names = std::vector<std::string>;

// `local` is initialised through `h`, which works because the base fixture's members are
// constructed first. Moving the harness out of the base would break that order.
struct AdvertOverAScreen : services_test::NavigationFixture {
    engine::LocalNetworks local = [this] {
        engine::LocalAdSettings s;
        // With no quiet start and no minimum interval, an advert can be shown as soon as it has
        // loaded.
        s.quietStart = s.minInterval = 0;
        return engine::AdNetworks::of(h.scene()).useLocal(s);
    }();

    // The steps depend on each other: initialise, load, let 0.6 s pass so the load can finish,
    // then show. A failed ASSERT returns from this helper only, and the calling test carries on.
    void showAdvert() {
        local.a.initialize("app");
        local.a.loadInterstitial("unit");
        h.advance(0.6);
        local.a.showInterstitial();
        ASSERT_TRUE(advertShowing());
    }
    // A closed advert can still be found by name until it is really destroyed, so one marked for
    // destruction counts as gone.
    bool advertShowing() {
        engine::Node* advert = h.scene().findRoot("HouseAdvert");
        return advert && !advert->pendingDestroy();
    }
    // The presses are all queued before any frame runs, so two of them reach the same frame and
    // the advert must take only one.
    void back(int presses) {
        for (int i = 0; i < presses; ++i) engine::Input::of(h.scene()).queueBackKey();
        h.frames(2);  // taken in one frame's Input phase, polled by the navigation in the next
    }
};

struct BackCase {
    GameScene screen;
    int pressesInOneFrame;
    const char* showingAfter;  // alone in the history, or with the screen before it
    bool quits;
};

class BackWithAnAdvert : public AdvertOverAScreen, public ::testing::WithParamInterface<BackCase> {};

// The first press is used up by the advert and a second reaches the navigation. From the main
// menu, one press leaves the game running and two request a quit; from a dish stage, two lead to
// the day selection.
TEST_P(BackWithAnAdvert, ClosesTheAdvertFirstThenDoesWhatTheRowSays) {
    const BackCase& c = GetParam();
    NavigationManager* nav = start(c.screen);
    showAdvert();
    back(c.pressesInOneFrame);
    EXPECT_FALSE(advertShowing());
    EXPECT_EQ(nav->historyNames().back(), c.showingAfter);
    EXPECT_EQ(engine::Application::of(h.scene()).quitRequested(), c.quits);
    // Extra frames would reveal a press that was handled twice or late.
    h.frames(3);
    EXPECT_EQ(nav->historyNames().back(), c.showingAfter) << "nothing more";
}

INSTANTIATE_TEST_SUITE_P(OnePressOrTwo, BackWithAnAdvert,
                         ::testing::Values(BackCase{GameScene::D1CHINESERICE, 1, "D1CHINESERICE", false},
                                           BackCase{GameScene::D1CHINESERICE, 2, "DAYSELECTION", false},
                                           BackCase{GameScene::MAINMENU, 1, "MAINMENU", false},
                                           BackCase{GameScene::MAINMENU, 2, "MAINMENU", true},
                                           BackCase{GameScene::DAYSELECTION, 2, "DAYSELECTION", false}),
                         [](const ::testing::TestParamInfo<BackCase>& row) {
                             return std::string(game::gameSceneName(row.param.screen)) + "_" +
                                    std::to_string(row.param.pressesInOneFrame);
                         });

// Here the presses come in separate frames, unlike the two-press rows above. Comparing the whole
// history shows that the stage was replaced by a single day selection.
TEST_F(AdvertOverAScreen, AStageLeftByTheBackKeyAfterTheAdvertClosedLeadsToTheDaySelectionOnce) {
    NavigationManager* nav = start(GameScene::D3BURGER);
    showAdvert();
    back(1);
    EXPECT_FALSE(advertShowing());
    EXPECT_EQ(nav->historyNames(), (Names{"D3BURGER"})) << "the stage is still there";
    back(1);
    EXPECT_EQ(nav->historyNames(), (Names{"DAYSELECTION"}));
    EXPECT_EQ(liveScreens(), 1);
}

}  // namespace
