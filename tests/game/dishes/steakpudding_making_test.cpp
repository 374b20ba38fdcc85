#include "game/dishes/steakpudding_making.h"

#include <string>

#include "engine/physics/physics.h"
#include "engine/ui/image.h"
#include "tests/support/stage_bench.h"

namespace stage_test {
namespace {

// The skewer as the stage addresses it: child 0 a moving stick; children 1 to 3 pieces, each with a
// collider, an animation and a hidden dressing as child 0; child 4 holding a fourth piece as its child 0 (its
// own dressing below it) and the dipper slot as its child 1. The first picker page sits in an animated
// picker, and the skewer's holder in the eating view is moved and scaled so a re-parenting that forgets
// the world place shows.
class Pudding : public StageTest<game::steakpuddingMaking> {
protected:
    void SetUp() override {
        engine::Node* pin = field("pin");
        pin->localPosition = {100, 50, 0};
        stick = pin->createChild("stick");
        stick->addComponent<engine::AnimationPlayer>();
        for (int i = 1; i <= 3; ++i) piece[i] = addPiece(*pin->createChild("piece " + std::to_string(i)));
        engine::Node* fourth = pin->createChild("fourth");
        piece[4] = addPiece(*fourth->createChild("piece 4"));
        slot = fourth->createChild("dipper slot");
        slot->addComponent<engine::Image>();
        slot->addComponent<engine::Button>();

        picker = stageRoot->createChild("picker");
        field("grid1")->setParent(picker);
        pickerAnimation = picker->addComponent<engine::AnimationPlayer>();
        pickerAnimation->setEnabled(false);
        puddingAnimation = give<engine::AnimationPlayer>("fruitpudding");

        engine::Node* holder = field("honeypin");
        holder->localPosition = {300, -20, 0};
        holder->scale = {2, 2, 1};
        field("NextButton")->setActive(false);
        field("next")->setActive(false);
        field("eating")->setActive(false);
    }

    engine::Node* addPiece(engine::Node& n) {
        n.addComponent<engine::Collider2D>()->setEnabled(false);
        n.addComponent<engine::AnimationPlayer>();
        n.createChild("dressing")->setActive(false);
        return &n;
    }

    void hideAllFruit() {
        for (const char* kind :
             {"cherry", "tomato", "pumpkin", "orange", "grapes", "carrot", "kiwi", "pineapple"})
            for (int i = 0; i < 4; ++i) field(std::string(kind) + " " + std::to_string(i))->setActive(false);
    }

    engine::Node* stick = nullptr;
    engine::Node* piece[5] = {};
    engine::Node* slot = nullptr;
    engine::Node* picker = nullptr;
    engine::AnimationPlayer* pickerAnimation = nullptr;
    engine::AnimationPlayer* puddingAnimation = nullptr;
};
class PuddingRows : public Pudding, public ::testing::WithParamInterface<RowCase> {};

TEST_P(PuddingRows, PressChangesExactlyItsRow) {
    expectRow(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Buttons, PuddingRows,
                         ::testing::Values(RowCase{"nextfruitButton", {on("grid2")}, {1, 0}},
                                           RowCase{"backButton", {off("grid2")}, {1, 0}},
                                           RowCase{"nexthoneyButton", {on("honeypot")}, {1, 0}},
                                           RowCase{"nextbutton", {}, {}},
                                           RowCase{"nextHoneyButton", {}, {}}));

// grid1 sits in the picker, outside the rows' view, so the page switches are checked here.
TEST_F(Pudding, PickerPagesShowOneAtATimeHoweverOftenPressed) {
    engine::Node* first = field("grid1");
    engine::Node* second = field("grid2");
    second->setActive(false);
    for (const char* name :
         {"nextfruitButton", "nextfruitButton", "backButton", "backButton", "nextfruitButton"}) {
        press(name);
        const bool toSecond = std::string(name) == "nextfruitButton";
        EXPECT_EQ(first->activeSelf(), !toSecond) << name;
        EXPECT_EQ(second->activeSelf(), toSecond) << name;
    }
    EXPECT_EQ(clicks(), 5);
}

TEST_F(Pudding, NextButtonCarriesTheSkewerIntoTheEatingView) {
    engine::Node* pin = field("pin");
    const engine::Vec3 before = pin->position();
    press("nextButton");
    EXPECT_FALSE(field("breakfast")->activeSelf());
    EXPECT_TRUE(field("eating")->activeSelf());
    EXPECT_TRUE(stage->done);
    EXPECT_EQ(pin->parent(), field("honeypin"));
    EXPECT_NEAR(pin->position().x, before.x, 1e-3);
    EXPECT_NEAR(pin->position().y, before.y, 1e-3);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(piece[i]->getComponent<engine::Collider2D>()->enabled()) << i;
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(advertRequests(), 1);
}

TEST_F(Pudding, NoLeaveButtonBeforeEatingEvenWithNoFruit) {
    hideAllFruit();
    h.frames(3);
    EXPECT_FALSE(field("NextButton")->activeSelf());
    press("nextButton");
    EXPECT_FALSE(field("NextButton")->activeSelf()) << "the check sees the press on the next frame";
    h.frames(1);
    EXPECT_TRUE(field("NextButton")->activeSelf());
}

// Four fruit still on the skewer hold the leave button back until the frame after the last is eaten;
// entries from 4 on are never read.
TEST_F(Pudding, LeaveButtonWaitsForTheLastFruit) {
    press("nextButton");
    hideAllFruit();
    const char* left[] = {"cherry 0", "orange 3", "kiwi 1", "pineapple 3"};
    for (const char* f : left) field(f)->setActive(true);
    for (const char* f : left) {
        h.frames(2);
        EXPECT_FALSE(field("NextButton")->activeSelf()) << f << " is still there";
        field(f)->setActive(false);
    }
    h.frames(1);
    EXPECT_TRUE(field("NextButton")->activeSelf());
    EXPECT_TRUE(field("cherry 4")->activeSelf());
}

TEST_F(Pudding, HoneySequenceRunsEightSecondsAndEndsWithNext) {
    press("nexthoneyButton");
    EXPECT_TRUE(field("honeypot")->activeSelf());
    EXPECT_TRUE(pickerAnimation->enabled());
    EXPECT_TRUE(slot->getComponent<engine::Image>()->shown()) << "the slot changes a frame later";
    h.frames(1);
    EXPECT_FALSE(slot->getComponent<engine::Image>()->shown());
    EXPECT_FALSE(slot->getComponent<engine::Button>()->pressable());
    h.advance(1.9);
    EXPECT_FALSE(puddingAnimation->enabled());
    h.advance(0.2);
    EXPECT_TRUE(puddingAnimation->enabled());
    h.advance(2.8);
    EXPECT_FALSE(piece[1]->child(0)->activeSelf());
    h.advance(0.2);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(piece[i]->child(0)->activeSelf()) << i;
        EXPECT_FALSE(piece[i]->getComponent<engine::AnimationPlayer>()->enabled()) << i;
    }
    EXPECT_FALSE(stick->getComponent<engine::AnimationPlayer>()->enabled());
    h.advance(2.7);
    EXPECT_FALSE(field("next")->activeSelf()) << "not before eight seconds";
    h.advance(0.2);
    EXPECT_TRUE(field("next")->activeSelf());
}

// A skewer without the parts the stage addresses is a content error: logged, and the rest goes on.
TEST_F(Pudding, BareSkewerIsLoggedNotACrash) {
    engine::Node* pin = field("pin");
    while (pin->childCount() > 0) pin->child(0)->setParent(stageRoot);
    press("nextButton");
    EXPECT_TRUE(stage->done);
    EXPECT_TRUE(h.log().contains("pin / child 1"));
    EXPECT_EQ(advertRequests(), 1);
    press("nexthoneyButton");
    h.advance(8.2);
    EXPECT_TRUE(field("next")->activeSelf());
}

TEST_F(Pudding, NextButtonLeavesForTheDaySelection) {
    expectLeaving();
}
TEST_F(Pudding, CoinsAddOneEach) {
    expectCoins();
}

}  // namespace
}  // namespace stage_test
