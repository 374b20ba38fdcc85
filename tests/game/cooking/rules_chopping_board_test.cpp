// The rows R35–R68 (chopping board, pressure cooker, puris), each run through the whole table on a fixture
// that holds every object they name; then the pieces bowl and the puri rolling pins over several contacts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/cooking/rule_fixture.h"

namespace cooking_test {
namespace {

using namespace game::rules;

// Starts a counted row as if `touches` contacts had already happened.
std::function<void(RuleFixture&)> afterTouches(int touches) {
    return [touches](RuleFixture& f) { f.listener->doughCount = touches; };
}

// Children 0 to 5 of obj1 are the pieces still on the board; `left` of them stay there (obj1 itself is on).
std::function<void(RuleFixture&)> piecesLeftOnBoard(int left) {
    return [left](RuleFixture& f) {
        engine::Node* board = f.node(obj1);
        board->setActive(true);
        for (int i = 0; i < RuleFixture::kChildren; ++i) board->child(i)->setActive(i < left || i == 6);
    };
}

// The second and the fourth touch of a puri rolling pin; `clears` is what the second touch takes away.
std::vector<Expect> secondTouch(Expect clears) {
    return {on(obj), clears};
}
const std::vector<Expect> kFourthTouch = {on(obj1), off(obj), on(obj2), applicatorOn(obj3), colliderOn(obj3)};

const std::vector<RowCase>& choppingBoardRows() {
    static const std::vector<RowCase> rows = {
        {"R35", "carrot (1)", "wood", {off(self), on(obj), on(obj1), on(obj2)}},
        {"R36", "knife", "wood", {off(self), on(obj), on(obj1), animationOn(obj2), off(obj3)}},
        {"R37_pieceLeft",
         "piece",
         "bowlCollider",
         {off(self), on(obj)},
         {},
         "pieces",
         "",
         piecesLeftOnBoard(1)},
        {"R37_lastPiece",
         "piece",
         "bowlCollider",
         {off(self), on(obj), on(obj2), on(obj3)},
         {},
         "pieces",
         "",
         piecesLeftOnBoard(0)},
        {"R38", "onion (1)", "wood", {on(obj), off(self), on(obj1), on(obj2)}},
        {"R39", "knife (1)", "wood", {off(self), on(obj), on(obj1), off(obj2), off(obj3)}},
        {"R40", "pepper (2)", "wood", {on(obj), off(self), on(obj1), on(obj2)}},
        {"R41", "knife (2)", "wood", {off(self), on(obj), on(obj1), off(obj2), off(obj3)}},
        {"R42", "tomato (1)", "wood", {on(obj), off(self), on(obj1), on(obj2)}},
        {"R43", "knife (3)", "wood", {off(self), on(obj), on(obj1), off(obj2), off(obj3)}},

        {"R44", "bowl", "Collider", {off(self), on(obj), on(obj1), on(obj2)}},
        {"R45", "leg", "Collider", {off(self), on(obj), on(obj1), on(obj2)}},
        {"R46", "cookerLid", "Collider", {off(self), on(obj), on(obj1), on(obj2), off(obj3), timerMoved()}},
        {"R47",
         "cookerLid (1)",
         "cookerLidback",
         {off(self), off(obj1), on(obj), animationOn(touched), pictureOn(touched)}},
        {"R48", "ChickenSpoon", "Collider", {off(self), on(obj), off(obj1), on(obj2)}},
        {"R49", "ChickenSpoon (1)", "Collider (1)", {off(self), on(obj), off(obj1), on(obj2)}},
        {"R50", "ricebowl", "Collider", {off(self), on(obj), on(obj1), on(obj2), on(obj3)}},
        {"R51", "cookerLid1", "Collider", {off(self), on(obj), on(obj1), on(obj2), off(obj3), timerMoved()}},
        {"R52",
         "cookerLid2",
         "cookerLid",
         {pictureCopiedTo(touched), pictureOn(touched), off(self), on(obj), on(obj1), off(obj2), off(obj3)}},
        {"R53",
         "cookerLid (2)",
         "cookerLidback (1)",
         {off(self), off(obj1), on(obj), animationOn(touched), pictureOn(touched)}},

        {"R54_touch1", "rollingpin", "panipuridough", {}},
        {"R54_touch2",
         "rollingpin",
         "panipuridough",
         secondTouch(pictureOff(touched)),
         {},
         "",
         "",
         afterTouches(1)},
        {"R54_touch3", "rollingpin", "panipuridough", {}, {}, "", "", afterTouches(2)},
        {"R54_touch4", "rollingpin", "panipuridough", kFourthTouch, {}, "", "", afterTouches(3)},
        {"R55",
         "dough2",
         "tray",
         {on(child(touched, 0)), off(self), off(obj), on(obj1), on(obj2), off(obj3), applicatorOn(timer)}},
        {"R56", "dough (2)", "dough2", {off(self), on(obj), applicatorOn(obj1)}},
        {"R57_touch2", "rollingpin1", "dough2", secondTouch(off(timer)), {}, "", "", afterTouches(1)},
        {"R57_touch4", "rollingpin1", "dough2", kFourthTouch, {}, "", "", afterTouches(3)},
        {"R58",
         "doughh",
         "tray",
         {on(child(touched, 1)), off(self), off(obj), on(obj1), on(obj2), off(obj3), applicatorOn(timer)}},
        {"R59", "dough (1)", "dough3", {off(self), on(obj), applicatorOn(obj1)}},
        {"R60_touch2", "rollingpin2", "dough3", secondTouch(off(timer)), {}, "", "", afterTouches(1)},
        {"R60_touch4", "rollingpin2", "dough3", kFourthTouch, {}, "", "", afterTouches(3)},
        {"R61",
         "doughhh",
         "tray",
         {on(child(touched, 2)), off(self), off(obj), on(obj1), on(obj2), off(obj3), applicatorOn(timer)}},
        {"R62", "dough", "dough4", {off(self), on(obj), applicatorOn(obj1)}},
        {"R63_touch2", "rollingpin3", "dough4", secondTouch(off(timer)), {}, "", "", afterTouches(1)},
        {"R63_touch4", "rollingpin3", "dough4", kFourthTouch, {}, "", "", afterTouches(3)},
        {"R64", "doughhhh", "tray", {on(child(touched, 3)), off(self), on(obj), on(obj1), off(obj2)}},

        {"R65",
         "puriMixture1",
         "puri (2)",
         {off(self), on(child(touched, 0)), on(obj), off(obj1), on(obj2), on(obj3)}},
        {"R66",
         "puriMixture2",
         "puri (3)",
         {off(self), on(child(touched, 0)), on(obj), off(obj1), on(obj2), on(obj3)}},
        {"R67",
         "puriMixture3",
         "puri (1)",
         {off(self), on(child(touched, 0)), on(obj), off(obj1), on(obj2), on(obj3)}},
        {"R68", "puriMixture4", "puri", {off(self), on(child(touched, 0)), on(obj), off(obj1), on(obj2)}},
    };
    return rows;
}

class ChoppingBoardRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(ChoppingBoardRows, OneContactMakesExactlyTheRowsChanges) {
    expectRow(GetParam());
}

INSTANTIATE_TEST_SUITE_P(R35toR68, ChoppingBoardRows, ::testing::ValuesIn(choppingBoardRows()),
                         [](const auto& row) { return std::string(row.param.id); });

// Pairs that look like a rule's but are not one: the exact name (or, for pieces, the tag) decides.
TEST(ChoppingBoardNames, NearPairsRunNothing) {
    struct Pair {
        std::string dragged, target, tag;
    };
    const std::vector<Pair> pairs = {
        {"puriMixture1", "puri", ""},  // the fillings go to the puris crosswise
        {"puriMixture4", "puri (2)", ""},
        {"piece", "wood", "pieces"},          // pieces only go into the bowl
        {"pieces", "bowlCollider", ""},       // a name is not a tag
        {"piece", "bowlCollider", "Pieces"},  // tags are exact too
        {"cookerLid (1)", "cookerLidback (1)", ""},
        {"cookerLid (2)", "cookerLidback", ""},
        {"cookerLid2", "Collider", ""},
        {"ChickenSpoon", "Collider (1)", ""},
        {"rollingpin", "dough2", ""},
        {"rollingpin1", "panipuridough", ""},
        {"dough", "tray", ""},  // the tray takes "doughh", "doughhh" and "doughhhh"
        {"dough", "dough2", ""},
        {"carrot", "wood", ""},
        {"knife (4)", "wood", ""},
    };
    for (const auto& [dragged, target, tag] : pairs) {
        SCOPED_TRACE(dragged + " on " + target + (tag.empty() ? "" : " tagged " + tag));
        RuleFixture f(dragged, target, tag);
        const auto before = f.snapshot();
        f.contact();
        EXPECT_EQ(RuleFixture::changed(before, f.snapshot()), std::set<std::string>{});
        EXPECT_EQ(f.listener->doughCount, 0);
    }
}

// Six pieces lie on the board as children 0 to 5 of `obj1`; each is dragged into the bowl in a mixed order.
// Every piece shows its own share in the bowl; only the last one off the board brings `obj2` and `obj3`,
// and it counts as gone already when the board is looked at.
TEST(ChoppingBoardPieces, OnlyTheLastPieceOffTheBoardBringsTheNextStep) {
    RuleFixture f("spare", "bowlCollider");
    engine::Node* board = f.node(obj1);
    engine::Node* bowl = f.node(obj);
    f.node(obj2)->setActive(false);
    f.node(obj3)->setActive(false);
    for (int i = 0; i < RuleFixture::kChildren; ++i) bowl->child(i)->setActive(false);
    for (int i = 0; i < 6; ++i) {
        engine::Node* piece = board->child(i);
        piece->setTag("pieces");
        auto* l = piece->getComponent<ApplicatorListener>();
        l->obj = bowl->child(i);
        l->obj1 = board;
        l->obj2 = f.node(obj2);
        l->obj3 = f.node(obj3);
    }
    const int order[] = {3, 0, 5, 1, 4, 2};
    for (int step = 0; step < 6; ++step) {
        const int i = order[step];
        SCOPED_TRACE("piece " + std::to_string(i));
        board->child(i)->getComponent<ApplicatorListener>()->runRules(*f.touched());
        EXPECT_FALSE(board->child(i)->activeSelf());
        EXPECT_TRUE(bowl->child(i)->activeSelf());
        const bool last = step == 5;
        EXPECT_EQ(f.node(obj2)->activeSelf(), last);
        EXPECT_EQ(f.node(obj3)->activeSelf(), last);
    }
    EXPECT_TRUE(board->child(6)->activeSelf());  // beyond the six pieces: not looked at, not touched
}

// A piece counts only while it is active in the scene: pieces on a board that has been put away are gone.
TEST(ChoppingBoardPieces, PiecesOnAnInactiveBoardCountAsGone) {
    RuleFixture f("piece", "bowlCollider", "pieces");
    f.node(obj2)->setActive(false);
    f.node(obj3)->setActive(false);
    f.node(obj1)->setActive(false);  // its children keep their own flags on
    f.contact();
    EXPECT_TRUE(f.node(obj2)->activeSelf());
    EXPECT_TRUE(f.node(obj3)->activeSelf());
}

// A puri rolling pin acts at its 2nd and 4th touch and then counts again from 0, so touches 5 to 8 repeat
// touches 1 to 4; the pin itself stays in the child's hand throughout.
TEST(PuriRollingPin, RollsInCyclesOfFourTouches) {
    RuleFixture f("rollingpin1", "dough2");
    const std::vector<std::vector<Expect>> touches = {
        {}, secondTouch(off(timer)), {}, kFourthTouch, {}, secondTouch(off(timer)), {}, kFourthTouch,
    };
    const int countAfter[] = {1, 2, 3, 0, 1, 2, 3, 0};
    for (std::size_t n = 0; n < touches.size(); ++n) {
        SCOPED_TRACE("touch " + std::to_string(n + 1));
        for (const Expect& e : touches[n]) f.prepare(e);
        std::set<std::string> want;
        for (const Expect& e : touches[n]) want.insert(f.lineOf(e));
        const auto before = f.snapshot();
        f.contact();
        EXPECT_EQ(RuleFixture::changed(before, f.snapshot()), want);
        EXPECT_EQ(f.listener->doughCount, countAfter[n]);
        EXPECT_EQ(f.listener->rollingPinCount, 0);  // the other counter is the dough's rolling pin's own
        EXPECT_TRUE(f.self()->activeSelf());
    }
}

}  // namespace
}  // namespace cooking_test
