// The stages whose buttons only move between panels (burger, biryani, soup, Chinese rice, Chinese salad,
// omelette): their button rows.
#include <gtest/gtest.h>

#include "game/dishes/biryani_making.h"
#include "game/dishes/burger_making.h"
#include "game/dishes/chinese_rice_making.h"
#include "game/dishes/chinese_salad_making.h"
#include "game/dishes/omlete_making.h"
#include "tests/support/stage_bench.h"

namespace stage_test {
namespace {

// Counts not named here stay zero, and expectRow compares every count in Sounds, so a row with
// kClick also fails if its press requests an advert.
const Sounds kClick{.clicks = 1};
const Sounds kClickAndAdvert{.clicks = 1, .adverts = 1};

// Runs all rows of one stage on a single bench, so whatever one row leaves behind is still there
// for the next. That works because expectRow first puts each listed node into the opposite of its
// expected state: for off("part1") it shows part1 before the press. A row with empty lists
// prepares nothing and demands that the press changes no watched node and makes no counted sound
// or advert request.
template <class Stage>
void expectRows(const std::vector<RowCase>& cases) {
    StageBench<Stage> b;
    for (const RowCase& row : cases) {
        // All rows share the same assertions inside expectRow, so the trace tells which button a
        // failure belongs to.
        SCOPED_TRACE(row.button);
        b.expectRow(row);
    }
}

// powerButton must act without a click: its empty Sounds means zero of everything, while the
// mincer's animation starts and the hand goes.
TEST(PanelStages, BurgerRows) {
    expectRows<game::BurgerMaking>({
        {"nextButton", {off("breakfast"), on("eating")}, kClickAndAdvert},
        {"powerButton", {animates("mincer"), off("hand")}, {}},
        {"nextIngredientButton", {off("part1"), on("part2")}, kClickAndAdvert},
        {"nextStoveButton", {off("part2"), on("part3")}, kClickAndAdvert},
        {"nextburgerButton", {off("part3"), on("part4")}, kClickAndAdvert},
        {"ovenbutton", {}, {}},
    });
}

TEST(PanelStages, BiryaniRows) {
    expectRows<game::BiryaniMaking>({
        {"nextButton", {off("breakfast"), on("eating")}, kClickAndAdvert},
        {"nextbirayniButton", {off("part2"), on("part3")}, kClickAndAdvert},
        {"nextStoveButton", {off("part1"), on("part2")}, kClickAndAdvert},
        {"nextSoupButton", {}, {}},  // the soup's name
    });
}

TEST(PanelStages, SoupRows) {
    expectRows<game::SoupMaking>({
        {"nextButton", {off("breakfast"), on("eating")}, kClickAndAdvert},
        {"nextSoupButton", {off("part2"), on("part3")}, kClickAndAdvert},
        {"nextStoveButton", {off("part1"), on("part2")}, kClickAndAdvert},
        {"nextbirayniButton", {}, {}},  // the biryani's name
    });
}

// nextStoveButton and nextStoveButton1 are separate names: the first leaves part1, the second
// part3.
TEST(PanelStages, ChineseRiceRows) {
    expectRows<game::ChineseRiceMaking>({
        {"nextStoveButton", {off("part1"), on("part2")}, kClick},
        {"nextCuttingButton", {off("part2"), on("part3")}, kClick},
        {"nextStoveButton1", {off("part3"), on("part4")}, kClick},
        {"nextbirayniButton", {off("part4"), on("part5")}, kClick},
        {"nextButton", {off("breakfast"), on("eating")}, kClickAndAdvert},
    });
}

// nextStoveButton moves panels in the other stages here, but must do nothing in this one.
TEST(PanelStages, ChineseSaladRows) {
    expectRows<game::ChineseSaladMaking>({
        {"nextPouringButton", {off("part1"), on("part2")}, kClick},
        {"nextButton", {off("breakfast"), on("eating")}, kClickAndAdvert},
        {"nextStoveButton", {}, {}},
    });
}

TEST(PanelStages, OmeletteRows) {
    expectRows<game::OmleteMaking>({
        {"nextButton", {off("breakfast"), on("eating")}, kClickAndAdvert},
        {"nextStoveButton", {off("part1"), on("part2")}, kClickAndAdvert},
        {"nextPouringButton", {}, {}},
    });
}

}  // namespace
}  // namespace stage_test
