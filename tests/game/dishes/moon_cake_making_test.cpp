/*
 * Checks the mooncake stage, whose juicer, shaper and flour steps depend on what is on screen at
 * the moment of the press. The table covers the case where all the ingredients are there and every
 * branch runs. The step tests then hide some of them to show which changes are conditional, and
 * move some inside a panel to show that the order of the branches matters. Leaving and coins use
 * the shared checks.
 */
#include "game/dishes/moon_cake_making.h"

#include "tests/support/stage_bench.h"

namespace stage_test {
namespace {

using MoonCake = StageTest<game::moonCakeMaking>;
class MoonCakeRows : public MoonCake, public ::testing::WithParamInterface<RowCase> {};

TEST_P(MoonCakeRows, PressChangesExactlyItsRow) {
    expectRow(GetParam());
}

// Every ingredient, slush and bowl ball is on screen in these rows, so each test of a group matches.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MoonCakeRows,
    ::testing::Values(RowCase{"nextJuicerButton", {off("part1"), on("part2")}, {}},
                      RowCase{"powerButton",
                              {on("powerOn"), off("hand"), on("peasSlush"), off("peasg"), on("beansSlush"),
                               off("beansg"), on("peanutSlush"), off("peanutg")},
                              {1, 0}},
                      RowCase{"nextShaperButton",
                              {on("readypeasSlush"), on("readybeansSlush"), on("readypeanutSlush"),
                               off("part2"), on("part3"), on("juicerhand")},
                              {1, 0}},
                      RowCase{"nextflourButton",
                              {on("peasball"), on("beansball"), on("peanutball"), off("part3"), on("part4"),
                               on("juicerhand")},
                              {1, 0}},
                      RowCase{"nextStoveButton", {off("part4"), on("part5")}, {1, 0}},
                      RowCase{"nextButton", {off("breakfast"), on("eating")}, {1, 1}},
                      RowCase{"PowerButton", {}, {}}));

class MoonCakeSteps : public MoonCake {
protected:
    // Objects start out showing, so a test describes its starting state by what it hides; whatever
    // is not named stays on screen.
    void hideAll(std::initializer_list<const char*> names) {
        for (const char* n : names) field(n)->setActive(false);
    }
};

// Switching on and making slush are separate: the power light, the hint and the click follow on
// any press, while slush needs its ingredient on screen.
TEST_F(MoonCakeSteps, PowerWithAnEmptyJuicerMakesNoSlush) {
    hideAll({"peas", "beans", "peanut", "peasSlush", "beansSlush", "peanutSlush", "powerOn"});
    press("powerButton");
    EXPECT_TRUE(field("powerOn")->activeSelf());
    EXPECT_FALSE(field("hand")->activeSelf());
    for (const char* n : {"peasSlush", "beansSlush", "peanutSlush"})
        EXPECT_FALSE(field(n)->activeSelf()) << n;
    for (const char* n : {"peasg", "beansg", "peanutg"}) EXPECT_TRUE(field(n)->activeSelf()) << n;
    EXPECT_EQ(clicks(), 1);
}

// Beans are left showing while peas and peanut are hidden, so the middle branch has to work
// without the first one matching.
TEST_F(MoonCakeSteps, OnlyTheIngredientInTheJuicerTurnsToSlush) {
    hideAll({"peas", "peanut", "peasSlush", "beansSlush", "peanutSlush"});
    press("powerButton");
    EXPECT_TRUE(field("beansSlush")->activeSelf());
    EXPECT_FALSE(field("beansg")->activeSelf());
    EXPECT_FALSE(field("peasSlush")->activeSelf());
    EXPECT_TRUE(field("peasg")->activeSelf());
}

// The panel change belongs to finding slush, not to the press itself: with none on screen the
// stage stays where it is, and just the click is heard. The next panel and the hint are hidden
// first so that showing them by mistake would be noticed.
TEST_F(MoonCakeSteps, ShaperWithoutSlushKeepsThePanel) {
    hideAll({"peasSlush", "beansSlush", "peanutSlush", "part3", "juicerhand"});
    press("nextShaperButton");
    EXPECT_TRUE(field("part2")->activeSelf());
    EXPECT_FALSE(field("part3")->activeSelf());
    EXPECT_FALSE(field("juicerhand")->activeSelf());
    EXPECT_EQ(clicks(), 1);
}

// The same rule one step later: a ball in the bowl is what opens the flour panel, and an empty
// bowl gives a click and nothing more.
TEST_F(MoonCakeSteps, FlourWithAnEmptyBowlKeepsThePanel) {
    hideAll({"bowlpeasball", "bowlbeansball", "bowlpeanutball", "part4", "peasball"});
    press("nextflourButton");
    EXPECT_TRUE(field("part3")->activeSelf());
    EXPECT_FALSE(field("part4")->activeSelf());
    EXPECT_FALSE(field("peasball")->activeSelf());
    EXPECT_EQ(clicks(), 1);
}

// Leaving the shaper panel hides the slush inside it, so the later tests of the same press find none.
TEST_F(MoonCakeSteps, SlushInsideThePanelIsTakenOnlyOnce) {
    hideAll({"peanutSlush", "readypeasSlush", "readybeansSlush", "readypeanutSlush", "part3"});
    engine::Node* panel = field("part2");
    // Peas are tested first: their slush is found, the ready peas appear and part2 is hidden. The
    // beans slush keeps its own active flag but now sits in a hidden parent, so its test fails.
    // The stage must therefore look at visibility through the parents, and hide the panel before
    // testing the next slush. The peanut slush is hidden from the start and plays no part.
    field("peasSlush")->setParent(panel);
    field("beansSlush")->setParent(panel);
    press("nextShaperButton");
    EXPECT_TRUE(field("readypeasSlush")->activeSelf());
    EXPECT_FALSE(field("readybeansSlush")->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(field("part3")->activeSelf());
}

TEST_F(MoonCakeSteps, BallInsideThePanelIsTakenOnlyOnce) {
    // With the peas ball hidden, beans are the first match. They hide part3, and the peanut ball
    // inside it then counts as gone, so whichever ball is found first shuts out the later ones.
    hideAll({"bowlpeasball", "peasball", "beansball", "peanutball", "part4"});
    engine::Node* panel = field("part3");
    field("bowlbeansball")->setParent(panel);
    field("bowlpeanutball")->setParent(panel);
    press("nextflourButton");
    EXPECT_TRUE(field("beansball")->activeSelf());
    EXPECT_FALSE(field("peanutball")->activeSelf());
    EXPECT_TRUE(field("part4")->activeSelf());
}

TEST_F(MoonCake, LeaveButtonWaitsForFourPieces) {
    expectCompletionOver(4);
}
TEST_F(MoonCake, LeaveButtonWaitsUntilTheDishIsServed) {
    expectLeaveWaitsUntilTheDishIsServed(4);
}
TEST_F(MoonCake, NextButtonLeavesForTheDaySelection) {
    expectLeaving();
}
TEST_F(MoonCake, CoinsAddOneEach) {
    expectCoins();
}

}  // namespace
}  // namespace stage_test
