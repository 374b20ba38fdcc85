/*
 * Checks the spring roll stage, whose roll node holds two forms as children that the stage finds
 * by position. rollButton shows child 0, and fold hides child 0 and shows child 1, so SetUp must
 * create the first form before the folded one. The rows cover what each button does to the field
 * nodes, and the later tests press roll and fold in both orders and with the forms missing.
 */
#include "game/dishes/spring_roll_making.h"

#include "tests/support/stage_bench.h"

namespace stage_test {
namespace {

class SpringRoll : public StageTest<game::SpringRollMaking> {
protected:
    void SetUp() override {
        firstForm = field("roll")->createChild("first form");
        folded = field("roll")->createChild("folded form");
    }
    engine::Node* firstForm = nullptr;
    engine::Node* folded = nullptr;
};
class SpringRollRows : public SpringRoll, public ::testing::WithParamInterface<RowCase> {};

// expectRow watches the nodes directly under the stage root, so changes to the forms inside roll
// do not appear in these rows and need the tests below.
TEST_P(SpringRollRows, PressChangesExactlyItsRow) {
    expectRow(GetParam());
}

// The last row pins the spelling: "fold" brings out next, while "Fold" must do nothing.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SpringRollRows,
    ::testing::Values(RowCase{"fold", {on("next")}, {}},
                      RowCase{"rollButton", {off("dough"), off("hand")}, {}},
                      RowCase{"nextrollingDoughButton", {off("part1"), on("part2")}, {1, 0}},
                      RowCase{"nextMaterialCuttingButton", {off("part2"), on("part3")}, {1, 0}},
                      RowCase{"nextStoveButton", {off("part3"), on("part4")}, {1, 0}},
                      RowCase{"nextStoveButton1", {off("part4"), on("part5")}, {1, 0}},
                      RowCase{"nextCheeseButton", {off("part5"), on("part6")}, {1, 0}},
                      RowCase{"nextfillingButton", {off("part6"), on("part7")}, {1, 0}},
                      RowCase{"nextBakeButton", {off("part7"), on("part8")}, {1, 0}},
                      RowCase{"nextButton", {off("breakfast"), on("eating")}, {1, 1}},
                      RowCase{"Fold", {}, {}}));

TEST_F(SpringRoll, RollThenFoldLeavesOnlyTheFoldedForm) {
    // Both forms and next are hidden first, so that whatever is active afterwards was shown by a
    // press.
    firstForm->setActive(false);
    folded->setActive(false);
    field("next")->setActive(false);
    press("rollButton");
    EXPECT_TRUE(firstForm->activeSelf());
    EXPECT_FALSE(folded->activeSelf());
    press("fold");
    EXPECT_FALSE(firstForm->activeSelf());
    EXPECT_TRUE(folded->activeSelf());
    EXPECT_TRUE(field("next")->activeSelf());
}

// The two presses are not guarded: rolling after folding shows the first form beside the folded one.
TEST_F(SpringRoll, RollAfterFoldShowsBothForms) {
    firstForm->setActive(false);
    folded->setActive(false);
    press("fold");
    // Rolling shows child 0 and leaves child 1 alone, so the folded form from the earlier press
    // remains.
    press("rollButton");
    EXPECT_TRUE(firstForm->activeSelf());
    EXPECT_TRUE(folded->activeSelf());
}

TEST_F(SpringRoll, RollWithoutItsFormsIsLoggedAndTheRestOfTheRowRuns) {
    firstForm->setParent(nullptr);
    folded->setParent(nullptr);
    field("next")->setActive(false);
    press("fold");
    // With both forms detached the lookup fails at child 0, and the log names that path. next must
    // still appear, so the failed lookup may not end the handling of the press.
    EXPECT_TRUE(h.log().contains("roll / child 0"));
    EXPECT_TRUE(field("next")->activeSelf());
}

TEST_F(SpringRoll, LeaveButtonWaitsForThreePieces) {
    expectCompletionOver(3);
}
TEST_F(SpringRoll, LeaveButtonWaitsUntilTheDishIsServed) {
    expectLeaveWaitsUntilTheDishIsServed(3);
}
TEST_F(SpringRoll, NextButtonLeavesForTheDaySelection) {
    expectLeaving();
}
TEST_F(SpringRoll, CoinsAddOneEach) {
    expectCoins();
}

}  // namespace
}  // namespace stage_test
