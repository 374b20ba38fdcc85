/*
 * Checks the pani puri stage: a press on a dough swaps it for its puri, and once all four puris
 * are showing the pointer appears and the paste's applicator is enabled. The rows test each button
 * with the rest of the set already in place, while the order cases start with no puri and press
 * all four doughs. Separate tests cover a puri inside a hidden panel and a paste node that has
 * lost its applicator.
 */
#include "game/dishes/pani_puri_making.h"

#include <array>
#include <string>

#include "tests/support/stage_bench.h"

namespace stage_test {
namespace {

class PaniPuri : public StageTest<game::PaniPuriMaking> {
protected:
    // The stage enables an applicator it finds on the paste node, so the component must be there
    // before a press. It has to start disabled, or enabling it would not show.
    void SetUp() override { paste = give<game::ApplicatorListener>("paste"); }
    game::ApplicatorListener* paste = nullptr;
};
class PaniPuriRows : public PaniPuri, public ::testing::WithParamInterface<RowCase> {};

TEST_P(PaniPuriRows, PressChangesExactlyItsRow) {
    expectRow(GetParam());
}

// The other three puris are there already in these rows, so each portion completes the set.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PaniPuriRows,
    ::testing::Values(
        RowCase{"dough", {off("dough"), on("puri"), on("pointer"), draggable("paste")}, {}},
        RowCase{"dough(1)", {off("dough1"), on("puri1"), on("pointer"), draggable("paste")}, {}},
        RowCase{"dough (2)", {off("dough2"), on("puri2"), on("pointer"), draggable("paste")}, {}},
        RowCase{"dough (3)", {off("dough3"), on("puri3"), on("pointer"), draggable("paste")}, {}},
        RowCase{"nextButton", {off("making"), on("eating")}, {1, 1}},
        RowCase{"nextDoughButton", {off("part1"), on("part2")}, {1, 1}},
        RowCase{"nextfillingButton", {off("part4"), on("part5")}, {1, 1}},
        RowCase{"nextMaterialButton", {off("part2"), on("part3")}, {1, 0}},
        RowCase{"nextStoveButton", {off("part3"), on("part4")}, {1, 1}}, RowCase{"dough (1)", {}, {}},
        RowCase{"dough(2)", {}, {}}));

// Each array is one order of pressing the four doughs, the last entry being the press that
// completes the set. The button names must match exactly: "dough(1)" has no space, "dough (2)" and
// "dough (3)" do.
class PaniPuriOrder : public PaniPuri, public ::testing::WithParamInterface<std::array<const char*, 4>> {};

TEST_P(PaniPuriOrder, FourthPortionInAnyOrderReadiesTheFilling) {
    engine::Node* pointer = field("pointer");
    pointer->setActive(false);
    // Field nodes start active, so without this the first press would already find a full set.
    for (const char* puri : {"puri", "puri1", "puri2", "puri3"}) field(puri)->setActive(false);
    const auto order = GetParam();
    // In the first order these presses show puri, puri1 and puri2; puri3 is still hidden, so the
    // pointer and the applicator must not react yet.
    for (int i = 0; i < 3; ++i) press(order[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(pointer->activeSelf());
    EXPECT_FALSE(paste->enabled());
    press(order[3]);
    EXPECT_TRUE(pointer->activeSelf());
    EXPECT_TRUE(paste->enabled());
}
INSTANTIATE_TEST_SUITE_P(
    Orders, PaniPuriOrder,
    ::testing::Values(std::array<const char*, 4>{"dough", "dough(1)", "dough (2)", "dough (3)"},
                      std::array<const char*, 4>{"dough (3)", "dough (2)", "dough(1)", "dough"},
                      std::array<const char*, 4>{"dough(1)", "dough (3)", "dough", "dough (2)"}));

// The set must be on screen: a puri in a hidden panel does not count.
TEST_F(PaniPuri, PuriInAHiddenPanelDoesNotCount) {
    field("pointer")->setActive(false);
    engine::Node* panel = field("part4");
    panel->setActive(false);
    // puri2 stays active itself and only its new parent is hidden. The press shows puri, and puri1
    // and puri3 are active already, so the hidden panel alone keeps the set incomplete.
    field("puri2")->setParent(panel);
    press("dough");
    EXPECT_FALSE(field("pointer")->activeSelf());
    EXPECT_FALSE(paste->enabled());
}

TEST_F(PaniPuri, PasteWithoutAnApplicatorIsLogged) {
    field("paste")->getComponent<game::ApplicatorListener>()->destroy();
    // The frame runs between the destroy and the press, so that the stage meets a paste node whose
    // applicator is gone.
    h.frames(1);
    field("pointer")->setActive(false);
    press("dough");
    // The missing applicator costs only a log line; the pointer must still appear.
    EXPECT_TRUE(field("pointer")->activeSelf());
    EXPECT_TRUE(h.log().contains("'paste' has no ApplicatorListener"));
}

TEST_F(PaniPuri, LeaveButtonWaitsForFourPieces) {
    expectCompletionOver(4);
}
TEST_F(PaniPuri, LeaveButtonWaitsUntilTheDishIsServed) {
    expectLeaveWaitsUntilTheDishIsServed(4);
}
TEST_F(PaniPuri, NextButtonLeavesForTheDaySelection) {
    expectLeaving();
}
TEST_F(PaniPuri, CoinsAddOneEach) {
    expectCoins();
}

}  // namespace
}  // namespace stage_test
