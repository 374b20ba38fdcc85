// The main menu: the play button's two-second sequence and the two grown-up links.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/game/menus/menus_fixture.h"

namespace menus_test {
namespace {

using game::GameScene;

// Brings the menu up with its music already playing, so each test begins with a button press.
class MainMenu : public MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        // Links straight to a recording opener: the gate is the application's business, not the menu's.
        auto& app = engine::Application::of(h.scene());
        app.setLinkSettings({.grownUpGate = false});
        app.setLinkOpener([this](const std::string& url) { opened.push_back(url); });
        start();
        h.frames(1);  // the music starts on the services' first frame
    }

    // Links handed to the opener, in the order they were asked for.
    std::vector<std::string> opened;
};

TEST_F(MainMenu, PlaySoundsBurstsAndTwoSecondsLaterTurnsTheMusicDownAndOpensTheDays) {
    ASSERT_EQ(music->volume(), 1.0f);
    // Later waits are measured from this moment, so the two seconds count from the press and not
    // from the end of an earlier wait.
    const double pressedAt = h.time();
    ASSERT_TRUE(support::press(h, "playButton"));

    EXPECT_EQ(played(kPlay), 1);
    EXPECT_EQ(played(kClick), 0);
    ASSERT_EQ(rootsNamed("Sparkles"), 1);
    engine::Node* burst = h.scene().findRoot("Sparkles");
    // The burst has to be a root of its own, because a child of the menu would go when the menu is
    // replaced.
    EXPECT_EQ(burst->parent(), nullptr);
    EXPECT_FLOAT_EQ(burst->position().x, 0.0f);
    EXPECT_FLOAT_EQ(burst->position().y, 0.75f);
    EXPECT_FLOAT_EQ(burst->position().z, 0.0f);
    EXPECT_FLOAT_EQ(burst->rotation.z, 0.0f);

    h.advance(1.9);
    EXPECT_EQ(top(), GameScene::MAINMENU);
    EXPECT_EQ(music->volume(), 1.0f);

    // Advances by whatever is left until just past two seconds after the press. If the clock has
    // gained exactly 1.9 seconds so far, that is 0.101 more.
    h.advance(pressedAt + 2.0 + 0.001 - h.time());
    EXPECT_EQ(top(), GameScene::DAYSELECTION);
    EXPECT_FLOAT_EQ(music->volume(), 0.2f);
    EXPECT_TRUE(music->isPlaying()) << "turned down, not stopped";
    h.frames(1);
    EXPECT_EQ(rootsNamed("MainMenu"), 0);
    // The burst's lifetime of 10 seconds is far longer than this test's wait, so it must still be
    // counted here.
    EXPECT_EQ(rootsNamed("Sparkles"), 1) << "the burst is no part of the menu";
}

// Each press plays its sound and adds a burst, but only the first one's timer may navigate.
TEST_F(MainMenu, PlayTwiceInTwoSecondsNavigatesOnceOnTheFirstPressesTime) {
    const double firstAt = h.time();
    ASSERT_TRUE(support::press(h, "playButton"));
    h.advance(0.5);
    ASSERT_TRUE(support::press(h, "playButton"));
    EXPECT_EQ(played(kPlay), 2);
    EXPECT_EQ(rootsNamed("Sparkles"), 2);

    h.advance(firstAt + 2.0 + 0.001 - h.time());
    EXPECT_EQ(top(), GameScene::DAYSELECTION);
    // A timer of the second press would end 2.5 seconds after the first. This wait runs to about 5
    // seconds, so a second navigation would show as an extra history entry.
    h.advance(3.0);
    EXPECT_EQ(nav().navigationStack, (std::vector<GameScene>{GameScene::MAINMENU, GameScene::DAYSELECTION}));
}

TEST_F(MainMenu, ComingBackToTheMenuLeavesTheMusicDown) {
    ASSERT_TRUE(support::press(h, "playButton"));
    h.advance(2.1);
    // The back key is pressed on the dish selection, which leads to the main menu. The music
    // source sits on the services' root, so the rebuilt menu gets the same source, still at 0.2.
    nav().SetGameScene(GameScene::SELECTION);
    h.frames(1);
    support::backKey(h);
    h.frames(2);

    ASSERT_EQ(runningName(), "MainMenu");
    EXPECT_FLOAT_EQ(music->volume(), 0.2f);
}

struct LinkCase {
    const char* button;
    const char* link;
};

TEST_F(MainMenu, TheLinkButtonsOpenTheirLinkAndNothingElse) {
    for (const LinkCase& c :
         {LinkCase{"rateusButton", kStoreLink}, LinkCase{"moreAppButton", kDeveloperLink}}) {
        SCOPED_TRACE(c.button);
        opened.clear();
        ASSERT_TRUE(support::press(h, c.button));
        // Waits longer than the play button's two seconds, so a sequence started by mistake would
        // have navigated by the time the history is checked.
        h.advance(2.5);

        EXPECT_EQ(opened, std::vector<std::string>{c.link});
        EXPECT_EQ(nav().navigationStack, std::vector<GameScene>{GameScene::MAINMENU});
        EXPECT_EQ(played(kPlay) + played(kClick), 0);
    }
}

TEST_F(MainMenu, AnyOtherControlDoesNothing) {
    // This button is bound to the same handler as the others, so the press arrives and the handler
    // must ignore the name.
    ASSERT_TRUE(support::press(h, "creditsButton"));
    h.advance(2.5);
    EXPECT_EQ(nav().navigationStack, std::vector<GameScene>{GameScene::MAINMENU});
    EXPECT_EQ(played(kPlay), 0);
    EXPECT_EQ(rootsNamed("Sparkles"), 0);
    EXPECT_TRUE(opened.empty());
}

// Unset settings are content errors: told, and the child can still play.
TEST_F(MainMenu, MissingSettingsAreLoggedAndPlayStillLeaves) {
    // The settings are cleared on the running copy, because the screen was already built during
    // set-up and changing the template would come too late.
    auto* manager = running()->getComponent<game::MainMenuManager>();
    manager->particleTemplate = nullptr;
    manager->storePageLink.clear();

    ASSERT_TRUE(support::press(h, "rateusButton"));
    ASSERT_TRUE(support::press(h, "playButton"));
    h.advance(2.1);

    // One press of each button must log one error naming the unset field, and the missing burst
    // must not stop the navigation checked below.
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "storePageLink"), 1);
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "particleTemplate"), 1);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(top(), GameScene::DAYSELECTION);
}

}  // namespace
}  // namespace menus_test
