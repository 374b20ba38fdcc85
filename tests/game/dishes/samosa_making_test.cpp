#include "game/dishes/samosa_making.h"

#include "tests/support/stage_bench.h"

namespace stage_test {
namespace {

using Samosa = StageTest<game::SamosaMaking>;
class SamosaRows : public Samosa, public ::testing::WithParamInterface<RowCase> {};

TEST_P(SamosaRows, PressChangesExactlyItsRow) {
    expectRow(GetParam());
}

// The other samosa is already there in these rows, so each sheet completes the pair. The first sheet
// becomes samosa1, the second samosa.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SamosaRows,
    ::testing::Values(RowCase{"dough", {off("dough"), on("samosa1"), on("NextStoveButton")}, {}},
                      RowCase{"dough(1)", {off("dough1"), on("samosa"), on("NextStoveButton")}, {}},
                      RowCase{"nextButton", {off("making"), on("eating")}, {1, 0}},
                      RowCase{"nextDoughButton", {off("part1"), on("part2")}, {1, 0}},
                      RowCase{"nextfillingButton", {off("part2"), on("part3")}, {1, 1}},
                      RowCase{"nextMaterialButton", {off("part3"), on("part4")}, {1, 0}},
                      RowCase{"nextStoveButton", {off("part4"), on("part5")}, {1, 1}},
                      RowCase{"NextStoveButton", {}, {}}, RowCase{"dough (1)", {}, {}}));

class SamosaPair : public Samosa,
                   public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(SamosaPair, StoveButtonComesWithTheSecondSamosaInEitherOrder) {
    const auto [first, second] = GetParam();
    engine::Node* stove = field("NextStoveButton");
    stove->setActive(false);
    field("samosa")->setActive(false);
    field("samosa1")->setActive(false);
    press(first);
    EXPECT_FALSE(stove->activeSelf()) << "one samosa is not a pair";
    press(second);
    EXPECT_TRUE(field("samosa")->activeSelf());
    EXPECT_TRUE(field("samosa1")->activeSelf());
    EXPECT_TRUE(stove->activeSelf());
}
INSTANTIATE_TEST_SUITE_P(Orders, SamosaPair,
                         ::testing::Values(std::pair{"dough", "dough(1)"}, std::pair{"dough(1)", "dough"}));

// The pair must be on screen: samosas inside a hidden panel do not bring out the stove button.
TEST_F(Samosa, SamosasInAHiddenPanelDoNotCount) {
    engine::Node* stove = field("NextStoveButton");
    stove->setActive(false);
    engine::Node* panel = field("part3");
    panel->setActive(false);
    field("samosa")->setParent(panel);
    field("samosa1")->setParent(panel);
    press("dough");
    press("dough(1)");
    EXPECT_FALSE(stove->activeSelf());
    panel->setActive(true);
    field("dough")->setActive(true);  // the sheet its first press put away, back on the board
    press("dough");
    EXPECT_TRUE(stove->activeSelf()) << "a repeated press repeats the test";
}

TEST_F(Samosa, LeaveButtonWaitsForThirtyTwoPieces) {
    expectCompletionOver(32);
}
TEST_F(Samosa, LeaveButtonWaitsUntilTheDishIsServed) {
    expectLeaveWaitsUntilTheDishIsServed(32);
}
TEST_F(Samosa, NextButtonLeavesForTheDaySelection) {
    expectLeaving();
}
TEST_F(Samosa, CoinsAddOneEach) {
    expectCoins();
}

}  // namespace
}  // namespace stage_test
