/*
 * Checks the Manchurian stage, where balls are shaped by tapping and the dish then moves through
 * six panels. The rows for the taps are generated, because five sets of four taps follow one
 * pattern; the panel steps are written out by hand. Both lists feed the same parameterised test,
 * and the single tests afterwards follow a whole set from first tap to ball and check leaving and
 * coins.
 */
#include "game/dishes/manchurian_making.h"

#include <string>
#include <vector>

#include "tests/support/stage_bench.h"

namespace stage_test {
namespace {

using Manchurian = StageTest<game::ManchurianMaking>;
class ManchurianRows : public Manchurian, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ManchurianRows, PressChangesExactlyItsRow) {
    expectRow(GetParam());
}

// Tap k of a set swaps shape k for the next; the fourth gives the ball and moves the hint.
std::vector<RowCase> ballRows() {
    struct Set {
        const char* first;
        int numbered;  // the number in "mixture (n)" of its second tap
        std::string stem;
    };
    // The numbers rise by three because a set has three numbered taps after its named one: 1 to 3,
    // 4 to 6, up to 13 to 15. The stems are irregular, the last two having no "i", and must stay
    // spelled as they are because objects are looked up by them.
    const Set sets[] = {{"mixture", 1, "manchurian"},
                        {"mixture1", 4, "manchuriann"},
                        {"mixture2", 7, "manchuriannn"},
                        {"mixture3", 10, "manchurannn"},
                        {"mixture4", 13, "manchurann"}};
    static std::vector<std::string> names;  // RowCase keeps the pointer
    // Room for 5 sets of 4 taps is taken up front. If the vector grew while filling, its strings
    // would move and the pointers held by earlier rows would dangle, so another set needs a larger
    // reserve.
    names.reserve(20);
    std::vector<RowCase> rows;
    for (const Set& s : sets) {
        const std::string shape[5] = {s.stem, s.stem + "1", s.stem + "2", s.stem + "3", s.stem + "ball"};
        for (int tap = 0; tap < 4; ++tap) {
            // For the set "mixture1", tap 0 is the plain name and tap 2 is "mixture (5)", from 4 +
            // 2 - 1. That tap hides "manchuriann2" and shows "manchuriann3".
            names.push_back(tap == 0 ? s.first : "mixture (" + std::to_string(s.numbered + tap - 1) + ")");
            RowCase row{names.back().c_str(), {off(shape[tap]), on(shape[tap + 1])}, {}};
            if (tap == 3) {
                row.changes.push_back(off("tutorial"));
                row.changes.push_back(on("ballhand"));
            }
            rows.push_back(row);
        }
    }
    return rows;
}
INSTANTIATE_TEST_SUITE_P(Balls, ManchurianRows, ::testing::ValuesIn(ballRows()));

// The last three rows probe the edges of the tap names: 16 is one past the highest number in use,
// "mixture5" is one past the five named taps, and "Mixture" differs by case.
INSTANTIATE_TEST_SUITE_P(Steps, ManchurianRows,
                         ::testing::Values(RowCase{"nextPouringButton", {off("part1"), on("part2")}, {1, 0}},
                                           RowCase{
                                               "nextRollMakingButton", {off("part2"), on("part3")}, {1, 0}},
                                           RowCase{"nextfryballButton", {off("part3"), on("part4")}, {1, 0}},
                                           RowCase{"nextGravyButton", {off("part4"), on("part5")}, {1, 0}},
                                           RowCase{"nextToppingButton", {off("part5"), on("part6")}, {1, 0}},
                                           RowCase{"nextButton", {off("breakfast"), on("eating")}, {1, 1}},
                                           RowCase{"mixture (16)", {}, {}}, RowCase{"mixture5", {}, {}},
                                           RowCase{"Mixture", {}, {}}));

// A whole set tapped through ends with only its ball showing; a second ball leaves the hints as they are.
TEST_F(Manchurian, TappingASetThroughShowsOnlyItsBall) {
    // Starts the set as it looks before its first tap, with the plain shape showing and the later
    // ones hidden.
    for (const char* n : {"manchuriann1", "manchuriann2", "manchuriann3", "manchuriannball"})
        field(n)->setActive(false);
    for (const char* tap : {"mixture1", "mixture (4)", "mixture (5)", "mixture (6)"}) press(tap);
    for (const char* n : {"manchuriann", "manchuriann1", "manchuriann2", "manchuriann3"})
        EXPECT_FALSE(field(n)->activeSelf()) << n;
    EXPECT_TRUE(field("manchuriannball")->activeSelf());
    EXPECT_FALSE(field("tutorial")->activeSelf());
    EXPECT_TRUE(field("ballhand")->activeSelf());
    field("ballhand")->setActive(false);
    // This is the fourth tap of the "mixture2" set (7 + 3 - 1), pressed without the three before
    // it, so a tap acts on its own and does not check the earlier ones.
    press("mixture (9)");
    EXPECT_TRUE(field("ballhand")->activeSelf()) << "every finished ball shows the hand again";
}

TEST_F(Manchurian, LeaveButtonWaitsForFivePieces) {
    expectCompletionOver(5);
}
TEST_F(Manchurian, LeaveButtonWaitsUntilTheDishIsServed) {
    expectLeaveWaitsUntilTheDishIsServed(5);
}
TEST_F(Manchurian, NextButtonLeavesForTheDaySelection) {
    expectLeaving();
}
TEST_F(Manchurian, CoinsAddOneEach) {
    expectCoins();
}

}  // namespace
}  // namespace stage_test
