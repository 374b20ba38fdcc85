/*
 * Tests how the game moves between screens: the table that maps scene values to days and slots,
 * the navigation service that clones screen templates, its history, and the back key. The fixture
 * gives each scene a named template, and running one frame brings up the launch screen. Tests then
 * ask for scenes or press back, and compare the history names with the running clone. A probe flag
 * that a test sets on a screen tells a kept screen from a rebuilt one. Replaced screens are
 * destroyed at the end of the frame, so most tests step a frame before counting them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "game/services/navigation_manager.h"
#include "tests/game/services/services_fixture.h"
#include "tests/support/input_driver.h"

namespace {

using game::GameScene;
using game::NavigationManager;
using services_test::NavigationFixture;
using services_test::ScreenProbe;
using services_test::templateNameOf;
using Names = std::vector<std::string>;

// Days count from 1 and slots from 0, so D305 is day 30, slot 5. A slot is a place within its day,
// not a kind of dish: the steak pudding is slot 4 on day 11 but slot 1 on day 13.
TEST(GameSceneTable, DishValuesFillTheirDaysSlotsInOrder) {
    struct Row {
        GameScene scene;
        int day, slot;
        const char* name;
    };
    const Row rows[] = {
        {GameScene::D1CHINESERICE, 1, 0, "D1CHINESERICE"},
        {GameScene::D1PIZZA, 1, 2, "D1PIZZA"},
        {GameScene::D2CHOWMEIN, 2, 0, "D2CHOWMEIN"},
        {GameScene::D11STEAKPUDDING, 11, 4, "D11STEAKPUDDING"},
        {GameScene::D13STEAKPUDDING, 13, 1, "D13STEAKPUDDING"},
        {GameScene::D24SAMOSA, 24, 1, "D24SAMOSA"},
        {GameScene::D250, 25, 0, "D250"},
        {GameScene::D273, 27, 3, "D273"},
        {GameScene::D305, 30, 5, "D305"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(game::dishSlotOf(r.scene), (game::DishSlot{r.day, r.slot}));
        EXPECT_STREQ(game::gameSceneName(r.scene), r.name);
    }
    // Pins the numeric value of the last dish, so inserting or removing an enumerator earlier in
    // the list fails here. 103 is the first value past the end and must give no slot, as must a
    // value that is a screen but not a dish.
    EXPECT_EQ(static_cast<int>(GameScene::D305), 102);
    EXPECT_FALSE(game::dishSlotOf(GameScene::DAYSELECTION));
    EXPECT_FALSE(game::dishSlotOf(static_cast<GameScene>(103)));
    EXPECT_STREQ(game::gameSceneName(static_cast<GameScene>(-1)), "?");

    // Every dish value has its own slot; none is shared or skipped.
    std::set<std::pair<int, int>> seen;
    // The dish values start at 3, after the three general screens.
    for (int v = 3; v < game::kGameSceneCount; ++v) {
        const auto slot = game::dishSlotOf(static_cast<GameScene>(v));
        ASSERT_TRUE(slot) << v;
        EXPECT_TRUE(seen.insert({slot->day, slot->slot}).second) << v;
    }
}

// One frame is enough to request the display mode, clone the launch template and point its canvas
// at the main camera. The resolution is checked as a pending request, not as an applied size.
TEST_F(NavigationFixture, StartUpAsksForTheDisplayAndShowsTheLaunchScreen) {
    NavigationManager* nav = start();
    EXPECT_EQ(engine::Screen::of(h.scene()).pendingResolution(), (engine::Resolution{1024, 768, true}));
    EXPECT_EQ(nav->historyNames(), (Names{"MAINMENU"}));
    ASSERT_TRUE(nav->runningScene);
    EXPECT_EQ(nav->runningScene->name(), templateNameOf(GameScene::MAINMENU)) << "no clone suffix";
    EXPECT_TRUE(nav->runningScene->activeInScene());
    EXPECT_EQ(nav->runningScene->getComponent<engine::Canvas>()->worldCamera.get(), camera);
    EXPECT_EQ(NavigationManager::instance(), nav);
}

// The launch scene is set before the first frame and replaces the main menu, which never enters
// the history.
TEST_F(NavigationFixture, ConfiguredLaunchScreenIsShownFirst) {
    NavigationManager* nav = start(GameScene::D9SAMOSA);
    EXPECT_EQ(nav->historyNames(), (Names{"D9SAMOSA"}));
    EXPECT_EQ(nav->runningScene->name(), templateNameOf(GameScene::D9SAMOSA));
}

struct BackRow {
    GameScene from;
    bool quits;
    GameScene showing;  // afterwards, alone in the history
};

class BackKey : public NavigationFixture, public ::testing::WithParamInterface<BackRow> {};

// Marking the screen as used before the press shows what happened to it: a quit or an ignored key
// keeps the mark, while a move builds a clone whose flag is false again. A move also clears the
// history, so from the dish selection only the main menu remains, not both names.
TEST_P(BackKey, LeadsWhereTheTableSays) {
    const BackRow& r = GetParam();
    NavigationManager* nav = start(r.from);
    nav->runningScene->getComponent<ScreenProbe>()->used = true;

    support::backKey(h);
    h.frames(1);  // the per-frame poll sees the key one frame later

    EXPECT_EQ(engine::Application::of(h.scene()).quitRequested(), r.quits);
    if (r.quits) {
        EXPECT_EQ(engine::Application::of(h.scene()).exitCode(), 0);
    }
    EXPECT_EQ(nav->historyNames(), (Names{game::gameSceneName(r.showing)}));
    ASSERT_TRUE(nav->runningScene);
    EXPECT_EQ(nav->runningScene->name(), templateNameOf(r.showing));
    EXPECT_EQ(liveScreens(), 1);
    const bool stayed = r.quits || r.showing == r.from;
    EXPECT_EQ(nav->runningScene->getComponent<ScreenProbe>()->used, stayed)
        << "a screen left by the back key is rebuilt, one that stays is untouched";
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfScreen, BackKey,
                         ::testing::Values(BackRow{GameScene::MAINMENU, true, GameScene::MAINMENU},
                                           BackRow{GameScene::SELECTION, false, GameScene::MAINMENU},
                                           BackRow{GameScene::DAYSELECTION, false, GameScene::DAYSELECTION},
                                           BackRow{GameScene::D1CHINESERICE, false, GameScene::DAYSELECTION},
                                           BackRow{GameScene::D15OMLETE, false, GameScene::DAYSELECTION},
                                           BackRow{GameScene::D305, false, GameScene::DAYSELECTION}),
                         [](const ::testing::TestParamInfo<BackRow>& row) {
                             return std::string(game::gameSceneName(row.param.from));
                         });

// Guards against the per-frame poll acting without a key.
TEST_F(NavigationFixture, BackKeyWithoutAPressDoesNothing) {
    NavigationManager* nav = start(GameScene::D1PIZZA);
    h.frames(5);
    EXPECT_EQ(nav->historyNames(), (Names{"D1PIZZA"}));
    EXPECT_FALSE(engine::Application::of(h.scene()).quitRequested());
}

// The first press only goes to the main menu and the second quits from there, so one press must
// not be counted for both screens.
TEST_F(NavigationFixture, DishSelectionBackTwiceQuits) {
    NavigationManager* nav = start(GameScene::SELECTION);
    support::backKey(h);
    h.frames(1);
    EXPECT_FALSE(engine::Application::of(h.scene()).quitRequested());
    support::backKey(h);
    h.frames(1);
    EXPECT_TRUE(engine::Application::of(h.scene()).quitRequested());
    EXPECT_EQ(nav->historyNames(), (Names{"MAINMENU"}));
}

// The day selection swallows the back key even with the main menu behind it in the history. The
// unchanged two entries show that no press removed a screen or added one.
TEST_F(NavigationFixture, DaySelectionIgnoresRepeatedBackKeys) {
    NavigationManager* nav = start(GameScene::MAINMENU);
    nav->SetGameScene(GameScene::DAYSELECTION);
    h.frames(1);
    engine::Node* screen = nav->runningScene.get();
    for (int i = 0; i < 4; ++i) {
        support::backKey(h);
        h.frames(1);
    }
    EXPECT_EQ(nav->runningScene.get(), screen);
    EXPECT_EQ(nav->historyNames(), (Names{"MAINMENU", "DAYSELECTION"}));
    EXPECT_FALSE(engine::Application::of(h.scene()).quitRequested());
}

// Replacing a screen appends to the history without merging repeats, so the day selection is
// listed twice although only one screen is alive. The clearing variant drops all five names and
// leaves just the new one.
TEST_F(NavigationFixture, HistoryGrowsWithEveryScreenUntilCleared) {
    NavigationManager* nav = start();
    for (GameScene s :
         {GameScene::DAYSELECTION, GameScene::SELECTION, GameScene::D1PIZZA, GameScene::DAYSELECTION}) {
        nav->ReplaceScene(s);
        h.frames(1);
    }
    EXPECT_EQ(nav->historyNames(),
              (Names{"MAINMENU", "DAYSELECTION", "SELECTION", "D1PIZZA", "DAYSELECTION"}));
    EXPECT_EQ(nav->runningScene->name(), templateNameOf(GameScene::DAYSELECTION));
    EXPECT_EQ(liveScreens(), 1) << "every earlier screen is gone";

    nav->ReplaceSceneWithClear(GameScene::D3BURGER);
    EXPECT_EQ(nav->historyNames(), (Names{"D3BURGER"}));
}

// The swap happens inside the call, but the old screen is only marked for destruction. Code still
// running on that screen, such as a button handler that asked for the change, can therefore
// finish. The first probe found must already belong to the new screen, so the search has to pass
// over the old one.
TEST_F(NavigationFixture, NewScreenIsLiveWhenTheCallReturnsAndTheOldGoesAtFrameEnd) {
    NavigationManager* nav = start(GameScene::DAYSELECTION);
    engine::Ref<engine::Node> old = nav->runningScene;

    nav->SetGameScene(GameScene::SELECTION);
    ASSERT_TRUE(old) << "the old screen stays usable until the frame ends";
    EXPECT_TRUE(old->pendingDestroy());
    ScreenProbe* found = h.scene().findFirst<ScreenProbe>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->node(), nav->runningScene.get()) << "a caller can address the fresh screen at once";

    h.frames(1);
    // The reference reads as empty once its node is destroyed, which makes it fit for this check
    // where a raw pointer would dangle.
    EXPECT_FALSE(old);
    EXPECT_EQ(liveScreens(), 1);
}

// Asking for the scene that is already showing is not skipped. It works as a restart: the used
// mark is gone, the old node is destroyed, and the name is added to the history a second time.
TEST_F(NavigationFixture, AskingForTheRunningScreenBuildsAFreshCopy) {
    NavigationManager* nav = start(GameScene::D6PIZZA);
    engine::Ref<engine::Node> first = nav->runningScene;
    first->getComponent<ScreenProbe>()->used = true;

    nav->SetGameScene(GameScene::D6PIZZA);
    h.frames(1);

    ASSERT_TRUE(nav->runningScene);
    EXPECT_FALSE(first);
    EXPECT_FALSE(nav->runningScene->getComponent<ScreenProbe>()->used);
    EXPECT_EQ(nav->runningScene->name(), templateNameOf(GameScene::D6PIZZA));
    EXPECT_EQ(nav->historyNames(), (Names{"D6PIZZA", "D6PIZZA"}));
}

// Cloning alone neither shows the screen nor records it. The odd name, with its spaces and a
// number in brackets, must survive unchanged, so stripping a clone suffix by searching for
// brackets would fail here.
TEST_F(NavigationFixture, CloneKeepsTheTemplatesExactNameAndLeavesTheRunningScreen) {
    NavigationManager* nav = start();
    engine::Node* odd = addTemplate("plate (1) Day 3");
    engine::Node* clone = nav->GetGameSceneInstance(odd);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, odd);
    EXPECT_EQ(clone->name(), "plate (1) Day 3");
    EXPECT_EQ(clone->parent(), nullptr);
    EXPECT_EQ(clone->getComponent<engine::Canvas>()->worldCamera.get(), camera);
    EXPECT_EQ(nav->runningScene->name(), templateNameOf(GameScene::MAINMENU));
    EXPECT_EQ(nav->historyNames(), (Names{"MAINMENU"}));
}

// Covers three ways to have no template: an empty entry in the day's list, a list too short for
// the slot, and a value outside the scene table. Each must be found out before the running screen
// is given up, since otherwise the player would be left with nothing on show.
TEST_F(NavigationFixture, StageNotAuthoredYetKeepsTheChildWhereTheyAre) {
    NavigationManager* nav = makeNavigation();
    (*nav->daySlots(1))[2] = nullptr;  // D1PIZZA
    // Five entries leave slots 0 to 4, and D305 needs slot 5.
    nav->daySlots(30)->resize(5);      // D305 beyond the array
    h.frames(1);
    engine::Ref<engine::Node> menu = nav->runningScene;

    for (GameScene missing : {GameScene::D1PIZZA, GameScene::D305, static_cast<GameScene>(200)}) {
        SCOPED_TRACE(static_cast<int>(missing));
        h.log().clear();
        nav->SetGameScene(missing);
        h.frames(1);
        EXPECT_EQ(h.log().count(engine::LogLevel::Error, "no template for"), 1);
        EXPECT_TRUE(menu) << "the running screen is not destroyed";
        EXPECT_EQ(nav->runningScene.get(), menu.get());
        EXPECT_EQ(nav->historyNames(), (Names{"MAINMENU"}));
    }
}

// Stages made on their first visit (as the calendar's rule entries are): built when shown, and one whose
// build fails is as if it were not authored.
TEST_F(NavigationFixture, StageBuiltOnItsFirstVisitIsShownAndABrokenOneKeepsTheChildWhereTheyAre) {
    NavigationManager* nav = makeNavigation();
    // Registers a template whose content is made only on demand. The flag is captured by value
    // because the build function runs long after this helper has returned. Returning false reports
    // a failed build.
    const auto later = [&](const std::string& name, bool builds) {
        auto root = std::make_unique<engine::Node>(name);
        root->deferBuild([builds](engine::Node& into) {
            if (!builds) return false;
            into.addComponent<engine::Canvas>();
            return true;
        });
        return h.scene().templates().add(std::move(root));
    };
    engine::Node* pizza = later("pizza later", true);
    engine::Node* broken = later("pasta broken", false);
    (*nav->daySlots(1))[2] = pizza;
    (*nav->daySlots(1))[1] = broken;
    h.frames(1);
    engine::Ref<engine::Node> menu = nav->runningScene;
    // Looking up a template must not trigger its build; only a visit does that.
    EXPECT_EQ(nav->templateFor(GameScene::D1PIZZA), pizza) << "not built by asking";
    EXPECT_TRUE(pizza->buildPending());

    nav->SetGameScene(GameScene::D1PASTA);
    h.frames(1);
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "no template for D1PASTA"), 1);
    EXPECT_EQ(nav->runningScene.get(), menu.get());
    EXPECT_EQ(nav->historyNames(), (Names{"MAINMENU"}));
    EXPECT_TRUE(broken->buildFailed());
    // The failure is remembered on the template, so later lookups treat the stage as one that was
    // never authored.
    EXPECT_EQ(nav->templateFor(GameScene::D1PASTA), nullptr) << "known broken now";

    nav->SetGameScene(GameScene::D1PIZZA);
    h.frames(1);
    ASSERT_NE(nav->runningScene.get(), nullptr);
    EXPECT_EQ(nav->runningScene->name(), "pizza later");
    EXPECT_NE(nav->runningScene->getComponent<engine::Canvas>(), nullptr);
    // The build is done on the template itself before it is cloned, so the flag clears there and
    // the clone already has its canvas.
    EXPECT_FALSE(pizza->buildPending());
}

// A missing canvas is reported but does not stop the change, unlike a missing template. The
// template field is swapped after start-up and still takes effect, because it is read when the
// scene is asked for.
TEST_F(NavigationFixture, ScreenWithoutACanvasIsShownAndReported) {
    NavigationManager* nav = start();
    nav->Selection = h.scene().templates().add(std::make_unique<engine::Node>("bare"));
    nav->SetGameScene(GameScene::SELECTION);
    EXPECT_EQ(nav->runningScene->name(), "bare");
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "'bare' has no Canvas"), 1);
}

}  // namespace
