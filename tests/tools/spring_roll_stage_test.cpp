// The spring roll stage as drawn in content, on its own: steps that must not show up too early.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/project_stage.h"

namespace {

struct SpringRollStage : support::ProjectStage {
    SpringRollStage() : ProjectStage("springrolls") {}
};

// The board panel ends when the last chopped vegetable is in the bowl, not when the bowl first holds some:
// pieces put in while a vegetable is still whole, on the board or in the basket, leave the next step hidden.
TEST_F(SpringRollStage, TheBoardIsDoneOnlyWhenEveryVegetableIsChoppedAndInTheBowl) {
    playWalkthroughThrough("press nextMaterialCuttingButton");
    drag("carrot (1)", "wood");
    drag("knife", "wood");
    drag("carrotPieces", "bowlCollider");
    EXPECT_FALSE(shown("carrotPieces"));
    EXPECT_FALSE(shown("nextStoveButton")) << "the onion waits in the basket";

    drag("onion (1)", "wood");
    drag("knife (1)", "wood");
    drag("onionPieces", "bowlCollider");
    EXPECT_FALSE(shown("nextStoveButton")) << "the pepper is not cut";

    drag("pepper (2)", "wood");
    drag("knife (2)", "wood");
    EXPECT_FALSE(shown("vegBasket")) << "the empty basket goes";
    EXPECT_FALSE(shown("nextStoveButton")) << "the pepper pieces are still on the board";
    drag("pepperPieces", "bowlCollider");
    EXPECT_TRUE(shown("nextStoveButton"));
    for (const char* inBowl : {"carrotInBowl", "onionInBowl", "pepperInBowl"})
        EXPECT_TRUE(shown(inBowl)) << inBowl;
}

// The twelfth pass of the rolling pin, not the first, brings the knife; the pin then goes.
TEST_F(SpringRollStage, TheWrapperIsRolledByTwelvePassesThenCut) {
    playWalkthroughThrough("press nextrollingDoughButton");
    for (int pass = 1; pass <= 12; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_FALSE(shown("knife"));
        drag("rolling pin", "dough");
        EXPECT_EQ(shown("doughSheet"), pass >= 3);
        if (pass < 12) drag("rolling pin", "flourBag");
    }
    EXPECT_FALSE(shown("rolling pin"));
    ASSERT_TRUE(shown("knife"));
    drag("knife", "dough");
    EXPECT_TRUE(shown("wrapperSquare"));
    EXPECT_FALSE(shown("doughSheet"));
    EXPECT_TRUE(shown("nextMaterialCuttingButton"));
}

// The spoon comes out of the bowl full, but the filling settles on it for a moment before it can be carried;
// on the wrapper it leaves the filling and the roll button. The roll is rolled, then folded, and only then is
// the next step shown.
TEST_F(SpringRollStage, TheFillingIsSpoonedOntoTheWrapperThenRolledAndFolded) {
    playWalkthroughThrough("press nextfillingButton");
    drag("spoon1", "BowlImage");
    ASSERT_TRUE(shown("spoon"));
    EXPECT_FALSE(shown("fullSpoonHand"));
    drag("spoon", "dough(1)");
    EXPECT_FALSE(shown("fillingOnWrapper")) << "the full spoon is not ready yet";
    h.advance(2.5);
    EXPECT_TRUE(shown("fullSpoonHand"));
    drag("spoon", "dough(1)");
    EXPECT_FALSE(shown("spoon"));
    ASSERT_TRUE(shown("fillingOnWrapper"));
    ASSERT_TRUE(shown("rollHand"));
    press("rollButton");
    EXPECT_FALSE(shown("dough(1)"));
    EXPECT_FALSE(shown("fillingOnWrapper"));
    EXPECT_FALSE(shown("rollHand"));
    EXPECT_TRUE(shown("rollOpen"));
    EXPECT_FALSE(shown("nextBakeButton"));
    press("fold");
    EXPECT_FALSE(shown("rollOpen"));
    EXPECT_TRUE(shown("rollFolded"));
    EXPECT_TRUE(shown("nextBakeButton"));
}

// The skimmer comes when the roll is golden; it lifts the roll out of the pan and carries it to the plate,
// which takes it only then; the roll is not lost on the way back over the pan.
TEST_F(SpringRollStage, TheRollReachesThePlateOnTheSkimmer) {
    playWalkthroughThrough("drag plate onto frypan");
    EXPECT_FALSE(shown("SamosaSpoon")) << "the skimmer comes when the roll is golden";
    h.advance(3.5);
    ASSERT_TRUE(shown("SamosaSpoon"));
    drag("SamosaSpoon", "finalbaked");
    drag("SamosaSpoon", "frypan");
    EXPECT_TRUE(shown("finalbaked")) << "the roll travels on the skimmer";
    EXPECT_FALSE(shown("servedRoll"));
    drag("SamosaSpoon", "plate");
    EXPECT_TRUE(shown("servedRoll"));
    EXPECT_FALSE(shown("finalbaked"));
    EXPECT_TRUE(shown("nextButton"));
}

}  // namespace
