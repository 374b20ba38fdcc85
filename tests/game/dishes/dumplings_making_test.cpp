/*
 * Presses the buttons of the dumpling stage and compares what is shown, animated and heard with a
 * table of rows. The rows cover the panel steps, the five wrappers and the machine. The single
 * tests then take states the table does not set up: a paste hint that starts hidden, a machine
 * switched on twice and a wrapper list that is too short. The shared checks for leaving and coins
 * close the suite.
 */
#include "game/dishes/dumplings_making.h"

#include "tests/support/stage_bench.h"

namespace stage_test {
namespace {

using Dumplings = StageTest<game::DumplingsMaking>;
class DumplingsRows : public Dumplings, public ::testing::WithParamInterface<RowCase> {
protected:
    // The bench is already built when the fixture is constructed, so a node can be fetched here.
    // The machine row expects a press to start an animation, which needs a player on the node
    // first.
    void SetUp() override { give<engine::AnimationPlayer>("dumplingMachine"); }
};

TEST_P(DumplingsRows, PressChangesExactlyItsRow) {
    expectRow(GetParam());
}

// Wrapper k folds into dumpling 4 - k; only the first wrapper leaves the paste hint as it is.
INSTANTIATE_TEST_SUITE_P(
    Buttons, DumplingsRows,
    ::testing::Values(
        RowCase{"nextdumplingfillingButton", {off("part1"), on("part2")}, {}},
        RowCase{"roti", {off("dough 0"), on("dumpling 4"), off("doughhand")}, {}},
        RowCase{"roti (1)", {off("dough 1"), on("dumpling 3"), off("doughhand"), on("pastehand")}, {}},
        RowCase{"roti (2)", {off("dough 2"), on("dumpling 2"), off("doughhand"), on("pastehand")}, {}},
        RowCase{"roti (3)", {off("dough 3"), on("dumpling 1"), off("doughhand"), on("pastehand")}, {}},
        RowCase{"roti (4)", {off("dough 4"), on("dumpling 0"), off("doughhand"), on("pastehand")}, {}},
        RowCase{"machineButton", {on("powerOn"), off("hand"), animates("dumplingMachine")}, {1, 0}},
        RowCase{"nextStoveButton", {off("part2"), on("part3")}, {1, 0}},
        RowCase{"nextButton", {off("breakfast"), on("eating")}, {1, 1}}, RowCase{"roti(1)", {}, {}}));

// Hiding the hint beforehand is what separates "left alone" from "shown": a hint already on screen
// would look the same either way.
TEST_F(Dumplings, FirstWrapperLeavesAHiddenPasteHintHidden) {
    field("pastehand")->setActive(false);
    press("roti");
    EXPECT_FALSE(field("pastehand")->activeSelf());
    EXPECT_TRUE(field("dumpling 4")->activeSelf());
}

// The press sets the machine on rather than flipping it, so a second press must not stop it,
// though it still clicks.
TEST_F(Dumplings, MachineButtonTwiceKeepsTheMachineRunning) {
    auto* machine = give<engine::AnimationPlayer>("dumplingMachine");
    press("machineButton");
    press("machineButton");
    EXPECT_TRUE(machine->enabled());
    EXPECT_TRUE(field("powerOn")->activeSelf());
    EXPECT_EQ(clicks(), 2);
}

// A short wrapper list is a content error: the press is logged, and the rest of its row still runs.
TEST_F(Dumplings, ShortWrapperListIsLoggedNotACrash) {
    // Entries 0 and 1 remain, so the lookup of element 4 fails, while dumpling 0 and the hint are
    // still handled.
    stage->dough.resize(2);
    press("roti (4)");
    EXPECT_TRUE(h.log().contains("'dough' has no element 4"));
    EXPECT_TRUE(field("dumpling 0")->activeSelf());
    EXPECT_FALSE(field("doughhand")->activeSelf());
}

TEST_F(Dumplings, LeaveButtonWaitsForFivePieces) {
    expectCompletionOver(5);
}
TEST_F(Dumplings, LeaveButtonWaitsUntilTheDishIsServed) {
    expectLeaveWaitsUntilTheDishIsServed(5);
}
TEST_F(Dumplings, NextButtonLeavesForTheDaySelection) {
    expectLeaving();
}
TEST_F(Dumplings, CoinsAddOneEach) {
    expectCoins();
}

}  // namespace
}  // namespace stage_test
