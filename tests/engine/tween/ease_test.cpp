/*
 * Checks the easing curves against a table of reference values and checks the conversions between
 * integer codes, curves and names. The table is indexed by code, and the curve tests loop over the
 * whole range of codes, so a new curve needs a row at its own position. Exact values are compared
 * at five times, while a dense sampling looks for jumps between them. The clamping test takes the
 * end values from the same table. Codes and enum values out of range must fall back to linear or
 * be refused.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace engine {
namespace {

// One row of the table: the curve it belongs to and its values in the order of kTimes. The curve
// is stored so that a test can prove the row sits at the right index.
struct Expected {
    Ease ease;
    std::array<double, 5> values;  // at t = 0, 0.25, 0.5, 0.75, 1
};

// Computed once, outside the game, from Penner's equations in their (t, b, c, d) form (Spring and Punch from
// their formulas), in 50-digit arithmetic.
constexpr std::array<Expected, kEaseCount> kExpected{{
    {Ease::InQuad, {0.0, 0.0625, 0.25, 0.5625, 1.0}},
    {Ease::OutQuad, {0.0, 0.4375, 0.75, 0.9375, 1.0}},
    {Ease::InOutQuad, {0.0, 0.125, 0.5, 0.875, 1.0}},
    {Ease::InCubic, {0.0, 0.015625, 0.125, 0.421875, 1.0}},
    {Ease::OutCubic, {0.0, 0.578125, 0.875, 0.984375, 1.0}},
    {Ease::InOutCubic, {0.0, 0.0625, 0.5, 0.9375, 1.0}},
    {Ease::InQuart, {0.0, 0.00390625, 0.0625, 0.31640625, 1.0}},
    {Ease::OutQuart, {0.0, 0.68359375, 0.9375, 0.99609375, 1.0}},
    {Ease::InOutQuart, {0.0, 0.03125, 0.5, 0.96875, 1.0}},
    {Ease::InQuint, {0.0, 0.0009765625, 0.03125, 0.2373046875, 1.0}},
    {Ease::OutQuint, {0.0, 0.7626953125, 0.96875, 0.9990234375, 1.0}},
    {Ease::InOutQuint, {0.0, 0.015625, 0.5, 0.984375, 1.0}},
    {Ease::InSine, {0.0, 0.076120467488713244, 0.29289321881345248, 0.61731656763491023, 1.0}},
    {Ease::OutSine, {0.0, 0.38268343236508977, 0.70710678118654752, 0.92387953251128676, 1.0}},
    {Ease::InOutSine, {0.0, 0.14644660940672624, 0.5, 0.85355339059327376, 1.0}},
    {Ease::InExpo, {0.0, 0.0055242717280199025, 0.03125, 0.17677669529663688, 1.0}},
    {Ease::OutExpo, {0.0, 0.82322330470336312, 0.96875, 0.9944757282719801, 1.0}},
    {Ease::InOutExpo, {0.0, 0.015625, 0.5, 0.984375, 1.0}},
    {Ease::InCirc, {0.0, 0.031754163448145779, 0.13397459621556135, 0.33856217223385235, 1.0}},
    {Ease::OutCirc, {0.0, 0.66143782776614765, 0.86602540378443865, 0.96824583655185422, 1.0}},
    {Ease::InOutCirc, {0.0, 0.066987298107780677, 0.5, 0.93301270189221932, 1.0}},
    {Ease::Linear, {0.0, 0.25, 0.5, 0.75, 1.0}},
    {Ease::Spring, {0.0, 0.66333670901565998, 1.0510158018655052, 0.98634514145123241, 1.0}},
    {Ease::InBounce, {0.0, 0.02734375, 0.234375, 0.52734375, 1.0}},
    {Ease::OutBounce, {0.0, 0.47265625, 0.765625, 0.97265625, 1.0}},
    {Ease::InOutBounce, {0.0, 0.1171875, 0.5, 0.8828125, 1.0}},
    {Ease::InBack, {0.0, -0.0641365625, -0.0876975, 0.1825903125, 1.0}},
    {Ease::OutBack, {0.0, 0.8174096875, 1.0876975, 1.0641365625, 1.0}},
    {Ease::InOutBack, {0.0, -0.09968184375, 0.5, 1.09968184375, 1.0}},
    {Ease::InElastic, {0.0, -0.0055242717280199025, -0.015625, 0.088388347648318441, 1.0}},
    {Ease::OutElastic, {0.0, 0.91161165235168156, 1.015625, 1.0055242717280199, 1.0}},
    {Ease::InOutElastic, {0.0, 0.011969444423734032, 0.5, 0.98803055557626597, 1.0}},
    {Ease::Punch, {0.0, -0.15309310892394863, -0.027063293868263708, 0.0, 0.0}},
}};

TEST(Ease, EveryCurveMatchesItsReferenceValues) {
    constexpr std::array<double, 5> kTimes{0.0, 0.25, 0.5, 0.75, 1.0};
    for (int code = 0; code < kEaseCount; ++code) {
        // The array has kEaseCount places, and a row left out would be filled with zeros, which
        // reads as the curve with code 0; the assertion below catches that as well.
        const Expected& row = kExpected[code];
        // A row out of place would compare one curve against another's values.
        ASSERT_EQ(static_cast<int>(row.ease), code);
        SCOPED_TRACE(easeName(row.ease));
        for (std::size_t i = 0; i < kTimes.size(); ++i) {
            // The tolerance leaves room for rounding in double arithmetic but not for a constant
            // that is wrong in an early digit.
            EXPECT_NEAR(evaluate(row.ease, kTimes[i]), row.values[i], 1e-12) << "t = " << kTimes[i];
        }
    }
}

// The five reference points miss most of each curve; a wrong branch constant (Bounce) or a wrong phase hidden
// behind a pinned end (Expo, Elastic, Punch) shows up as a jump between neighbouring samples.
TEST(Ease, CurvesHaveNoJumps) {
    constexpr int kSteps = 10000;
    // Circ has an infinite slope at its steep end: sqrt(2 / kSteps) ~ 0.014 over the last step.
    constexpr double kMaxStep = 0.02;
    for (int code = 0; code < kEaseCount; ++code) {
        const Ease e = static_cast<Ease>(code);
        SCOPED_TRACE(easeName(e));
        double previous = evaluate(e, 0.0);
        for (int i = 1; i <= kSteps; ++i) {
            // Dividing the counter instead of adding a step keeps rounding errors from piling up
            // and makes the last sample exactly 1.
            const double t = static_cast<double>(i) / kSteps;
            const double value = evaluate(e, t);
            // A NaN value fails here too, since no comparison with NaN is true. The assertion ends
            // the test at the first jump, so one bad curve does not print thousands of lines, but
            // the curves after it are then not sampled.
            ASSERT_LT(std::abs(value - previous), kMaxStep)
                << "between t = " << t - 1.0 / kSteps << " and " << t;
            previous = value;
        }
    }
}

TEST(Ease, TimeIsClampedToTheUnitInterval) {
    for (int code = 0; code < kEaseCount; ++code) {
        const Ease e = static_cast<Ease>(code);
        SCOPED_TRACE(easeName(e));
        // The ends come from the table because they are not 0 and 1 for every curve: Punch ends at
        // 0, so a clamp that simply returned 1 past the end would be wrong for it.
        const double atStart = kExpected[code].values.front();
        const double atEnd = kExpected[code].values.back();
        EXPECT_NEAR(evaluate(e, -0.5), atStart, 1e-12);
        // Infinite times must be clamped before any arithmetic on them, since terms such as
        // infinity minus infinity would give NaN.
        EXPECT_NEAR(evaluate(e, -std::numeric_limits<double>::infinity()), atStart, 1e-12);
        EXPECT_NEAR(evaluate(e, 1.5), atEnd, 1e-12);
        EXPECT_NEAR(evaluate(e, 2.0), atEnd, 1e-12);
        EXPECT_NEAR(evaluate(e, std::numeric_limits<double>::infinity()), atEnd, 1e-12);
        // A NaN time (e.g. from a zero-length tween) must not leak into a transform.
        EXPECT_NEAR(evaluate(e, std::numeric_limits<double>::quiet_NaN()), atStart, 1e-12);
    }
}

TEST(Ease, CodesOutsideTheTableAreRejected) {
    // The codes -1 and kEaseCount are the nearest ones outside the valid range 0 to kEaseCount -
    // 1; the extreme integers would expose a range check that overflows.
    for (int code : {-1, kEaseCount, 100, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(easeFromCode(code).has_value()) << code;
        EXPECT_EQ(easeFromCodeOrLinear(code), Ease::Linear) << code;
    }
}

TEST(Ease, CodesInsideTheTableMapToTheirCurve) {
    EXPECT_EQ(easeFromCode(0), Ease::InQuad);
    // Literal numbers pin the numbering itself. If Linear moved away from 21 in the enumeration
    // and in the table together, the round trip below would still pass, but this line would not.
    EXPECT_EQ(easeFromCode(21), Ease::Linear);
    EXPECT_EQ(easeFromCode(22), Ease::Spring);
    EXPECT_EQ(easeFromCode(32), Ease::Punch);
    EXPECT_EQ(easeFromCodeOrLinear(24), Ease::OutBounce);
    EXPECT_EQ(easeFromCodeOrLinear(0), Ease::InQuad);
    for (int code = 0; code < kEaseCount; ++code) {
        // The assertion must come before the dereference in the next line, because reading an
        // empty optional is undefined.
        ASSERT_TRUE(easeFromCode(code).has_value()) << code;
        EXPECT_EQ(static_cast<int>(*easeFromCode(code)), code);
    }
}

TEST(Ease, NamesFollowTheCodes) {
    // The names are C strings, so STREQ compares their characters; a plain EQ would compare
    // addresses.
    EXPECT_STREQ(easeName(Ease::InQuad), "easeInQuad");
    EXPECT_STREQ(easeName(Ease::InOutCirc), "easeInOutCirc");
    EXPECT_STREQ(easeName(Ease::Linear), "linear");
    EXPECT_STREQ(easeName(Ease::Spring), "spring");
    EXPECT_STREQ(easeName(Ease::InBounce), "easeInBounce");
    EXPECT_STREQ(easeName(Ease::InOutElastic), "easeInOutElastic");
    EXPECT_STREQ(easeName(Ease::Punch), "punch");
    // A copied row left unrenamed would make two curves indistinguishable in logs and tools.
    std::set<std::string> names;
    // The set drops duplicates, so its size equals the number of codes only when all names differ.
    for (int code = 0; code < kEaseCount; ++code) names.insert(easeName(static_cast<Ease>(code)));
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kEaseCount));
}

TEST(Ease, ValuesOutsideTheEnumerationActAsLinear) {
    // This value is already an Ease and has not passed through easeFromCode, so easeName and
    // evaluate need a fallback of their own. Linear returns the time itself: 0.3 gives 0.3.
    const Ease bad = static_cast<Ease>(99);
    EXPECT_STREQ(easeName(bad), "linear");
    EXPECT_DOUBLE_EQ(evaluate(bad, 0.3), 0.3);
    EXPECT_DOUBLE_EQ(evaluate(static_cast<Ease>(-1), 0.7), 0.7);
}

}  // namespace
}  // namespace engine
