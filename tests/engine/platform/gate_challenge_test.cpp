/*
 * Checks the digit challenge that guards the grown-up gate: its wording, its verdict after each
 * tap, its limit of three tries and how its code is drawn. Fixed codes trace single verdicts,
 * while seeded generators make the statistical tests repeatable from run to run. A gate takes taps
 * until it answers Passed or Closed, and from then on each tap gets Closed.
 */
#include "engine/platform/gate_challenge.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using engine::GateChallenge;
using Verdict = GateChallenge::Verdict;

TEST(GateChallenge, AsksInWordsAndPassesTheCodeInOrder) {
    GateChallenge gate({7, 2, 9, 0});
    EXPECT_EQ(gate.prompt(), "Tap seven, then two, then nine, then zero");
    EXPECT_EQ(gate.tap(7), Verdict::Going);
    EXPECT_EQ(gate.tap(2), Verdict::Going);
    EXPECT_EQ(gate.tap(9), Verdict::Going);
    EXPECT_EQ(gate.tap(0), Verdict::Passed);
    EXPECT_EQ(gate.tap(7), Verdict::Closed) << "decided: nothing more counts";
}

TEST(GateChallenge, AWrongDigitEndsTheTryAndTheThirdClosesIt) {
    GateChallenge gate({1, 1, 2, 3});
    // Code 1 1 2 3: taps 1, 2 fail at the second place, 0 fails at the first, and 1, 1, 2, 4 fail
    // at the last, which uses up the third try.
    EXPECT_EQ(gate.tap(1), Verdict::Going);
    EXPECT_EQ(gate.tap(2), Verdict::TryAgain) << "the second digit is 1";
    EXPECT_EQ(gate.triesLeft(), 2);
    EXPECT_EQ(gate.entered(), 0) << "a new try starts from the first digit";
    EXPECT_EQ(gate.tap(0), Verdict::TryAgain);
    EXPECT_EQ(gate.tap(1), Verdict::Going);
    EXPECT_EQ(gate.tap(1), Verdict::Going);
    EXPECT_EQ(gate.tap(2), Verdict::Going);
    EXPECT_EQ(gate.tap(4), Verdict::Closed);
    EXPECT_TRUE(gate.decided());
    EXPECT_EQ(gate.tap(1), Verdict::Closed);
}

TEST(GateChallenge, DrawsEveryDigitFromTheSeededGenerator) {
    // Counts by place and digit: 2000 gates over ten digits give about 200 per cell, so the floor
    // of 120 leaves room for chance but catches a digit that is rarely drawn.
    int seen[GateChallenge::kDigits][10] = {};
    engine::Random random(5);
    for (int i = 0; i < 2000; ++i) {
        GateChallenge gate(random);
        for (int d = 0; d < GateChallenge::kDigits; ++d) ++seen[d][gate.code()[static_cast<std::size_t>(d)]];
    }
    for (int d = 0; d < GateChallenge::kDigits; ++d)
        for (int v = 0; v < 10; ++v) EXPECT_GT(seen[d][v], 120) << "place " << d << " digit " << v;
    engine::Random a(9), b(9);
    EXPECT_EQ(GateChallenge(a).code(), GateChallenge(b).code()) << "the same seed asks the same";
}

// A child who cannot read taps keys of the pad at random until the gate decides. Over 200,000 seeded
// gates (each its own seed for the task and for the taps) fewer than 1 in 1,000 may pass.
TEST(GateChallenge, RandomTappingPassesFewerThanOneInAThousand) {
    constexpr int kGates = 200000;
    int passed = 0;
    for (int seed = 1; seed <= kGates; ++seed) {
        engine::Random task(static_cast<std::uint32_t>(seed));
        // The taps need their own seed, since sharing the task's would tie them to the code being
        // guessed. The unsigned product wraps, which is well defined.
        engine::Random child(static_cast<std::uint32_t>(seed) * 2654435761u + 1);
        GateChallenge gate(task);
        Verdict verdict = Verdict::Going;
        // TryAgain keeps the loop going, so one gate uses all its tries; the wrong digits that
        // close it also end the loop.
        while (verdict == Verdict::Going || verdict == Verdict::TryAgain)
            verdict = gate.tap(child.range(0, 10));
        passed += verdict == Verdict::Passed;
    }
    const double rate = static_cast<double>(passed) / kGates;
    char figure[96];
    std::snprintf(figure, sizeof figure, "random tapping passed %d of %d gates (%.5f)", passed, kGates, rate);
    std::printf("%s\n", figure);
    RecordProperty("random_tapping_passes", passed);
    // Four digits guessed evenly pass 1 try in 10,000, so three tries give about 3 in 10,000, or
    // some 60 of the 200,000 gates; the limit is 200.
    EXPECT_LT(rate, 1.0 / 1000) << figure;
    EXPECT_GT(passed, 0) << "the gate can be passed by chance at all: the count measures something";
}

}  // namespace
