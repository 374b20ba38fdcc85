/*
 * Runs the chowmein stage on a test bench: buttons are pressed and the objects and sounds that
 * result are compared with what is expected. A table of rows pairs a button with the objects it
 * hides and shows and with its clicks and adverts. The single tests after it cover what a row
 * cannot express: independence from the current panel, the leave button, and coins.
 */
#include "game/dishes/chowmein_making.h"

#include "tests/support/stage_bench.h"

namespace stage_test {
namespace {

using Chowmein = StageTest<game::ChowmeinMaking>;
class ChowmeinRows : public Chowmein, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ChowmeinRows, PressChangesExactlyItsRow) {
    expectRow(GetParam());
}

// The last two rows differ from real buttons by the case of one letter. Their empty lists demand
// that such a press does nothing, so button names must be matched case-sensitively.
INSTANTIATE_TEST_SUITE_P(Buttons, ChowmeinRows,
                         ::testing::Values(RowCase{"nextCuttingButton", {off("part1"), on("part2")}, {1, 0}},
                                           RowCase{"nextStoveButton", {off("part2"), on("part3")}, {1, 0}},
                                           RowCase{"nextChowmeinButton", {off("part3"), on("part4")}, {1, 0}},
                                           RowCase{"nextButton", {off("breakfast"), on("eating")}, {1, 1}},
                                           RowCase{"nextbutton", {}, {}},
                                           RowCase{"nextCuttingbutton", {}, {}}));

// A step row does not care which panel shows: from the first panel the last one is added beside it.
TEST_F(Chowmein, StepRowsIgnoreTheCurrentPanel) {
    field("part3")->setActive(false);
    field("part4")->setActive(false);
    press("nextChowmeinButton");
    EXPECT_TRUE(field("part1")->activeSelf());
    EXPECT_TRUE(field("part4")->activeSelf());
}

TEST_F(Chowmein, LeaveButtonWaitsForEightPieces) {
    expectCompletionOver(8);
}
TEST_F(Chowmein, LeaveButtonWaitsUntilTheDishIsServed) {
    expectLeaveWaitsUntilTheDishIsServed(8);
}
TEST_F(Chowmein, NextButtonLeavesForTheDaySelection) {
    expectLeaving();
}
TEST_F(Chowmein, CoinsAddOneEach) {
    expectCoins();
}

}  // namespace
}  // namespace stage_test
