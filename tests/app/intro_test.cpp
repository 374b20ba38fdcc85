// The intro on the game's own content: it covers the main menu once, at launch; a tap ends it early, and
// coming back to the main menu later shows the menu itself.
#include <gtest/gtest.h>

#include <string>

#include "app/register_types.h"
#include "engine/ads/ad_networks.h"
#include "engine/content/content_loader.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/hit_test.h"
#include "game/menus/start_scene.h"
#include "tests/support/content_root_scope.h"
#include "tests/support/harness.h"
#include "tests/support/input_driver.h"

#ifndef CC_PROJECT_CONTENT_DIR
#error "the tests need CC_PROJECT_CONTENT_DIR"
#endif

namespace {

// Each test gets a freshly loaded scene with preferences held in memory. The store is declared
// before the harness, so it is destroyed after the scene that was told to use it.
struct GameLaunch : ::testing::Test {
    support::ContentRootScope contentRoot{CC_PROJECT_CONTENT_DIR};
    engine::PreferenceStore prefs{engine::PreferenceStore::MemoryOnly{}};
    support::Harness h;

    void SetUp() override {
        // Types, preferences and scripted adverts are all in place before the loader runs, so
        // whatever the loading starts already finds them.
        app::registerAllTypes(engine::TypeRegistry::global());
        engine::Preferences::of(h.scene()).use(&prefs);
        engine::AdNetworks::of(h.scene()).useScripted();
        engine::ContentLoader loader(h.scene());
        ASSERT_TRUE(loader.loadScene("scene.json"));
        h.frames(1);
    }

    // The name of what a finger lands on first at the play button's place.
    std::string onTopAtPlay() {
        // The point is where the play button lies, so the answer tells whether the button or
        // something above it gets the touch. Hitting nothing gives an empty name.
        const engine::UiHit hit = engine::uiHitTest(h.scene(), {0, -40});
        return hit.node ? hit.node->name() : "";
    }
    // A missing panel fails the test instead of just reading as "not showing"; otherwise the
    // checks that expect false would pass on content that has lost its intro.
    bool introShowing() {
        engine::Node* intro = h.scene().findRoot("Intro");
        engine::Node* panel = intro ? intro->findDescendant("intro") : nullptr;
        EXPECT_NE(panel, nullptr) << "the scene carries the intro";
        return panel && panel->activeInScene();
    }
};

TEST_F(GameLaunch, TheIntroCoversTheMainMenuUntilItsTimeIsUp) {
    ASSERT_NE(h.scene().findRoot("MainMenu"), nullptr);
    EXPECT_TRUE(introShowing());
    EXPECT_EQ(onTopAtPlay(), "intro") << "the intro is drawn, and touched, above the menu";
    // The two steps stand on either side of the end: 0.1 s before it, then 0.2 s more, which is
    // 0.1 s past it. The frame run in SetUp comes on top, well inside that margin.
    h.advance(game::StartScene::kIntroSeconds - 0.1);
    EXPECT_TRUE(introShowing());
    h.advance(0.2);
    EXPECT_FALSE(introShowing());
    EXPECT_EQ(onTopAtPlay(), "playButton");
}

TEST_F(GameLaunch, ATapEndsTheIntroAtOnce) {
    h.advance(0.5);
    ASSERT_TRUE(introShowing());
    ASSERT_TRUE(support::tap(h, "intro"));
    EXPECT_FALSE(introShowing());
    EXPECT_EQ(onTopAtPlay(), "playButton");
    EXPECT_TRUE(support::press(h, "playButton")) << "the menu takes the next tap";
}

TEST_F(GameLaunch, BackToTheMainMenuShowsNoIntro) {
    // Waits out the intro first, since until then it takes the touches meant for the play button.
    h.advance(game::StartScene::kIntroSeconds + 0.5);
    ASSERT_TRUE(support::press(h, "playButton"));
    h.advance(2.5);
    ASSERT_TRUE(support::press(h, "day1Button"));
    ASSERT_NE(h.scene().findRoot("Selection"), nullptr);
    support::backKey(h);
    h.frames(2);
    ASSERT_NE(h.scene().findRoot("MainMenu"), nullptr) << "the back key leads from the dishes to the menu";
    EXPECT_FALSE(introShowing());
    EXPECT_EQ(onTopAtPlay(), "playButton");
    // No StartScene is left under the menu, so showing the menu again finds none there that could
    // bring the intro back.
    EXPECT_EQ(h.scene().findRoot("MainMenu")->getComponentInChildren<game::StartScene>(), nullptr);
}

}  // namespace
