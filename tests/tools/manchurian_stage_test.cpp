// The manchurian stage as drawn in content, on its own: steps that must not show up too early.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/tools/project_stage.h"

namespace {

// The four taps that pat each portion of mixture into a ball.
constexpr std::array<std::array<const char*, 4>, 5> kTaps = {{
    {"mixture", "mixture (1)", "mixture (2)", "mixture (3)"},
    {"mixture1", "mixture (4)", "mixture (5)", "mixture (6)"},
    {"mixture2", "mixture (7)", "mixture (8)", "mixture (9)"},
    {"mixture3", "mixture (10)", "mixture (11)", "mixture (12)"},
    {"mixture4", "mixture (13)", "mixture (14)", "mixture (15)"},
}};

struct ManchurianStage : support::ProjectStage {
    ManchurianStage() : ProjectStage("manchurian") {}

    void patIntoABall(int set) {
        for (const char* tap : kTaps[static_cast<std::size_t>(set)]) press(tap);
    }
};

// Whatever order the portions are patted and put on the plate in, the frying step waits for the fifth ball;
// a half-patted portion left aside keeps its shape.
TEST_F(ManchurianStage, FryingWaitsForAllFiveBallsInAnyOrder) {
    playWalkthroughThrough("press nextRollMakingButton");
    EXPECT_FALSE(shown("mixture")) << "the mixture is still in its bowl";
    drag("woodmixture", "wood");
    EXPECT_TRUE(shown("tutorial"));
    press("mixture2");  // the third portion, patted once and left
    const std::array<int, 5> order = {3, 0, 4, 1, 2};
    int placed = 0;
    for (int set : order) {
        SCOPED_TRACE(set);
        EXPECT_FALSE(shown("nextfryballButton"));
        if (set == 2) {
            for (int tap = 1; tap < 4; ++tap) press(kTaps[2][static_cast<std::size_t>(tap)]);
        } else {
            patIntoABall(set);
        }
        ASSERT_TRUE(shown("manchurianball"));
        EXPECT_TRUE(shown("ballhand")) << "the hand points from a finished ball to the plate";
        drag("manchurianball", "plate");
        ++placed;
        EXPECT_FALSE(shown("manchurianball"));
        EXPECT_TRUE(shown("ballOnPlate" + std::to_string(set + 1)));
        EXPECT_EQ(shown("nextfryballButton"), placed == 5);
    }
    EXPECT_FALSE(shown("tutorial"));
}

// The plate of raw balls cannot be tipped into a dry pan; once they are in the oil, the skimmer finds nothing
// to lift until they have turned golden.
TEST_F(ManchurianStage, TheBallsFryOnlyInOilAndAreLiftedWhenGolden) {
    playWalkthroughThrough("press nextfryballButton");
    drag("plate", "pan");
    EXPECT_FALSE(shown("ballsFrying"));
    EXPECT_TRUE(shown("rawOnPlate")) << "the plate stays where the child can reach it";
    drag("oil", "pan");
    drag("plate", "pan");
    ASSERT_TRUE(shown("ballsFrying"));
    EXPECT_FALSE(shown("rawOnPlate"));
    EXPECT_FALSE(shown("finalbaked"));
    h.advance(5.5);
    EXPECT_TRUE(shown("finalbaked"));
    drag("SamosaSpoon", "finalbaked");
    drag("SamosaSpoon", "plate");
    EXPECT_TRUE(shown("friedOnPlate"));
    EXPECT_TRUE(shown("nextGravyButton"));
}

// The spatula that stirs the gravy comes only when both the sauce and the fried balls are in the wok, in
// either order.
TEST_F(ManchurianStage, TheStirWaitsForTheSauceAndTheBalls) {
    playWalkthroughThrough("press nextGravyButton");
    drag("plate", "frypan");  // the balls before anything else
    EXPECT_TRUE(shown("ballsInWok"));
    EXPECT_FALSE(shown("meatSpoon"));
    drag("oil", "frypan");
    drag("bowlIngredient", "frypan");
    drag("bowlchops", "frypan");
    EXPECT_TRUE(shown("chopsInWok"));
    EXPECT_FALSE(shown("meatSpoon"));
    drag("sauce", "frypan");
    ASSERT_TRUE(shown("meatSpoon"));
    drag("meatSpoon", "frypan");
    EXPECT_TRUE(shown("manchurianInWok"));
    EXPECT_FALSE(shown("ballsInWok"));
    EXPECT_FALSE(shown("sauceInWok"));
    h.advance(0.5);
    EXPECT_TRUE(shown("nextToppingButton"));
}

}  // namespace
