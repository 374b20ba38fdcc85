/*
 * Presses the buttons of the noodle stage and compares the result with a table of rows, then runs
 * the shared checks for the four pieces, leaving and coins. One extra test presses the machine
 * button when the machine has no animation player.
 */
#include "game/dishes/noodles_making.h"

#include "tests/support/stage_bench.h"

namespace stage_test {
namespace {

using Noodles = StageTest<game::NoodlesMaking>;
class NoodlesRows : public Noodles, public ::testing::WithParamInterface<RowCase> {
protected:
    // The player is added in the row fixture alone, because the test for a machine without one
    // uses the plain fixture and needs the node bare.
    void SetUp() override { give<engine::AnimationPlayer>("noodleMachine"); }
};

TEST_P(NoodlesRows, PressChangesExactlyItsRow) {
    expectRow(GetParam());
}

// The machine button hides `hand` but leaves the machine hint alone.
INSTANTIATE_TEST_SUITE_P(
    Buttons, NoodlesRows,
    ::testing::Values(RowCase{"nextNoodleButton", {off("part1"), on("part2"), on("machinehand")}, {1, 0}},
                      RowCase{"machineButton", {off("hand"), animates("noodleMachine")}, {1, 0}},
                      RowCase{"nextStoveButton", {off("part2"), on("part3")}, {1, 0}},
                      RowCase{"nextButton", {off("breakfast"), on("eating")}, {1, 1}},
                      RowCase{"MachineButton", {}, {}}));

TEST_F(Noodles, MachineButtonWithoutAnAnimationPlayerIsLoggedAndStillClicks) {
    // The failed animation is reported in the log and must not cut the press short: the hint still
    // goes and the click still sounds.
    press("machineButton");
    EXPECT_FALSE(field("hand")->activeSelf());
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(h.log().contains("'noodleMachine' has no AnimationPlayer"));
}

TEST_F(Noodles, LeaveButtonWaitsForFourPieces) {
    expectCompletionOver(4);
}
TEST_F(Noodles, LeaveButtonWaitsUntilTheDishIsServed) {
    expectLeaveWaitsUntilTheDishIsServed(4);
}
TEST_F(Noodles, NextButtonLeavesForTheDaySelection) {
    expectLeaving();
}
TEST_F(Noodles, CoinsAddOneEach) {
    expectCoins();
}

}  // namespace
}  // namespace stage_test
