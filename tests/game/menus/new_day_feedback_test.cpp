// The day selection's feedback: a chime the first time a day shows open in a run (not on later visits, not
// for days open before the run), and a "not yet" wobble for a locked day.
#include <string>

#include "tests/game/menus/menus_fixture.h"
#include "tests/support/feedback_rig.h"

namespace menus_test {
namespace {

using game::GameScene;
using support::kNewDayClip;
using support::kNotYetClip;

// A day 1 stage with the unlock buttons bound to the unlock handler, and a Feedback listening.
class NewDayFeedback : public MenusFixture {
protected:
    explicit NewDayFeedback(GameScene launch = GameScene::DAYSELECTION) : MenusFixture(launch) {}

    void SetUp() override {
        MenusFixture::SetUp();
        rig = std::make_unique<support::FeedbackRig>(h.scene(), content);
        engine::Node* stage = stageTemplate(GameScene::D1PIZZA);
        stage->addComponent<game::LockUnlockScript>();
        for (int day = 1; day <= 29; ++day)
            bind(*stage->createChild("NextButtond" + std::to_string(day)), *stage,
                 "LockUnlockScript.UNlockdays");
    }

    // Into the day 1 stage and out through the unlock button of `day`, to the day selection.
    void finishDay(int day) {
        nav().SetGameScene(GameScene::D1PIZZA);
        h.frames(1);
        ASSERT_TRUE(support::press(h, "NextButtond" + std::to_string(day)));
        ASSERT_EQ(top(), GameScene::DAYSELECTION);
        h.frames(1);  // the fresh day selection opens its days in its first frame
    }
    void visitDaySelection() {
        nav().SetGameScene(GameScene::SELECTION);
        h.frames(1);
        nav().SetGameScene(GameScene::DAYSELECTION);
        h.frames(2);
    }
    int chimes() { return rig->played(kNewDayClip); }

    std::unique_ptr<support::FeedbackRig> rig;
};

TEST_F(NewDayFeedback, ChimesOncePerNewlyOpenedDayNotOnEveryVisit) {
    store().setInt("day2Button", 1);  // open before this run
    start();
    h.frames(2);
    EXPECT_EQ(chimes(), 0);

    finishDay(2);  // opens day 3
    EXPECT_EQ(chimes(), 1);
    visitDaySelection();
    visitDaySelection();
    EXPECT_EQ(chimes(), 1) << "day 3 is no longer new";

    finishDay(2);  // day 3 again: nothing new opens
    EXPECT_EQ(chimes(), 1);
    finishDay(3);  // opens day 4
    EXPECT_EQ(chimes(), 2);
}

TEST_F(NewDayFeedback, ADayOpenedWhileTheScreenIsUpChimesOnce) {
    start();
    h.frames(2);
    store().setInt("day7Button", 1);
    h.frames(5);
    EXPECT_EQ(chimes(), 1);
}

TEST_F(NewDayFeedback, ALockedDayWobblesAndSaysNotYetAnOpenOneDoesNot) {
    store().setInt("day2Button", 1);
    start();
    h.frames(1);
    engine::Node* locked = find(dayButtonName(5));
    ASSERT_TRUE(support::press(h, dayButtonName(5)));
    EXPECT_EQ(rig->played(kNotYetClip), 1);
    h.frames(3);
    EXPECT_NE(locked->rotation.z, 0.0f) << "it wobbles";
    EXPECT_EQ(top(), GameScene::DAYSELECTION);
    h.advance(1);
    EXPECT_EQ(locked->rotation.z, 0.0f);

    ASSERT_TRUE(support::press(h, dayButtonName(2)));
    EXPECT_EQ(top(), GameScene::SELECTION);
    EXPECT_EQ(rig->played(kNotYetClip), 1);
}

// Straight into a stage, before any day selection was seen: the day its unlock button opens is still new.
class NewDayFromAStage : public NewDayFeedback {
protected:
    NewDayFromAStage() : NewDayFeedback(GameScene::D1PIZZA) {}
};

TEST_F(NewDayFromAStage, TheDayOpenedFirstIsStillGreeted) {
    store().setInt("day9Button", 1);
    start();
    ASSERT_TRUE(support::press(h, "NextButtond1"));
    h.frames(2);
    EXPECT_EQ(chimes(), 1) << "day 2 chimes, day 9 was open before";
}

}  // namespace
}  // namespace menus_test
