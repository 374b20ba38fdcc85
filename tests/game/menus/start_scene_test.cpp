// The intro: two slides into place and the panel going away four seconds later, or at a tap.
#include "game/menus/start_scene.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "tests/support/harness.h"
#include "tests/support/input_driver.h"

namespace menus_test {
namespace {

// SetUp wires the component without running a frame, so a test can still change a reference before
// its first h.frames(1) starts the intro.
class Intro : public ::testing::Test {
protected:
    // The director sits apart from the panel it closes, as the content may place it anywhere.
    void SetUp() override {
        engine::Node* canvas = h.root("Canvas");
        panel = canvas->createChild("startScene");
        character = panel->createChild("character");
        // The depths 3 here and 5 on the text differ from the 9 of both end points, so a slide
        // that copied the target's depth would be caught.
        character->localPosition = {-600, -100, 3};
        text = panel->createChild("text");
        text->localPosition = {600, 300, 5};
        engine::Node* characterEnd = canvas->createChild("characterEndPoint");
        characterEnd->rect.emplace();
        characterEnd->localPosition = {-200, -50, 9};
        engine::Node* textEnd = canvas->createChild("textEndPoint");
        textEnd->rect.emplace();
        textEnd->localPosition = {150, 200, 9};
        director = canvas->createChild("director");
        intro = director->addComponent<game::StartScene>();
        intro->character = character;
        intro->text = text;
        intro->characterEndPoint = characterEnd;
        intro->textEndPoint = textEnd;
        intro->startScene = panel;
    }

    support::Harness h;
    engine::Node* panel = nullptr;
    engine::Node* character = nullptr;
    engine::Node* text = nullptr;
    engine::Node* director = nullptr;
    game::StartScene* intro = nullptr;
};

TEST_F(Intro, TheCharacterArrivesFirstTheTextAfterASecondAndTheirDepthStays) {
    h.frames(1);  // the intro's first frame starts both slides
    // One frame beyond 0.1 seconds gives the character's slide room to finish, while the text must
    // still be right of its target x of 150.
    h.advance(0.1 + 1.0 / 60);
    EXPECT_FLOAT_EQ(character->position().x, -200);
    EXPECT_FLOAT_EQ(character->position().y, -50);
    EXPECT_FLOAT_EQ(character->position().z, 3);
    EXPECT_GT(text->position().x, 150) << "the text is still on its way";

    h.advance(1.0);
    EXPECT_FLOAT_EQ(text->position().x, 150);
    EXPECT_FLOAT_EQ(text->position().y, 200);
    EXPECT_FLOAT_EQ(text->position().z, 5);
}

TEST_F(Intro, ThePanelGoesAwayFourSecondsAfterTheStart) {
    h.frames(1);
    const double startedAt = h.time();
    h.advance(3.9);
    EXPECT_TRUE(panel->activeSelf());
    // The rest is worked out from the recorded start, so the mark is 4.001 seconds after it
    // whatever the clock reads after the first advance.
    h.advance(startedAt + 4.0 + 0.001 - h.time());
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Intro, AnIntroDeactivatedDuringTheWaitLeavesThePanelUp) {
    h.frames(1);
    h.advance(2.0);
    director->setActive(false);
    h.advance(1.0);
    director->setActive(true);
    // Two seconds before the pause and three after make five active ones, past the four of the
    // wait. The panel still being up shows that deactivation drops the wait, and does not merely
    // pause it.
    h.advance(3.0);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(Intro, ATapOnThePanelSendsItAwayAtOnceAndTheWaitChangesNothingLater) {
    panel->addComponent<engine::Button>()->onClick.push_back(
        {engine::Ref<engine::Node>(director), "StartScene.OnIntroTap"});
    h.frames(1);
    h.advance(1.0);
    ASSERT_TRUE(support::press(h, "startScene"));
    EXPECT_FALSE(panel->activeSelf());
    // Takes the clock to about five seconds, past the moment the wait would have ended, so a
    // second closing that logged an error would show up below.
    h.advance(4.0);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "StartScene"), 0);
}

TEST_F(Intro, UnsetReferencesAreToldAndTheRestStillRuns) {
    intro->text = nullptr;
    h.frames(1);
    h.advance(4.1);
    // One missing reference gives one error, and the character's slide and the panel's closing go
    // on without it.
    EXPECT_EQ(h.log().count(engine::LogLevel::Error, "'text'"), 1);
    EXPECT_FLOAT_EQ(character->position().x, -200);
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace menus_test
