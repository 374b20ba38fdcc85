/*
 * Feeds a known run of frame times to the collector and checks the count, median, 99th percentile
 * and worst frame it reports.
 */
#include "engine/backend/frame_times.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameTimes, SummariseTheRunWithItsWorstFrame) {
    engine::FrameTimes times;
    EXPECT_EQ(times.summary().count, 0u) << "no frames, nothing to say";
    // 200 frames of 2 ms, three of 8 ms, one stall of 40 ms at frame 150.
    for (std::uint64_t f = 1; f <= 204; ++f) {
        // The 8 ms frames are 60, 120 and 180; sorted, they fill places 201 to 203, just before
        // the stall.
        const double ms = f == 150 ? 40 : (f % 60 == 0 ? 8 : 2);
        times.add(f, ms / 1000.0);
    }
    const engine::FrameTimes::Summary s = times.summary();
    EXPECT_EQ(s.count, 204u);
    EXPECT_NEAR(s.medianMs, 2, 1e-3);
    EXPECT_NEAR(s.p99Ms, 8, 1e-3) << "the 202nd of 204 sorted times";
    EXPECT_NEAR(s.worstMs, 40, 1e-3);
    EXPECT_EQ(s.worstFrame, 150u);
}

}  // namespace
