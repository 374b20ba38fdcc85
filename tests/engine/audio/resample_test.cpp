#include "engine/audio/resample.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(Resample, FrameCountFollowsThePitch) {
    struct Case {
        std::size_t frames;
        float pitch;
        std::size_t expected;
    };
    const Case cases[] = {
        {44100, 2.0f, 22050}, {44100, 0.5f, 88200}, {44100, 1.0f, 44100},
        {10, 3.0f, 3},        {1, 4.0f, 1},  // never shorter than one frame
        {0, 2.0f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::pitchedFrameCount(c.frames, c.pitch), c.expected) << c.frames << " at " << c.pitch;
    }
}

// A stereo ramp: left 100 * i, right -100 * i, so every output sample shows where it was read from.
std::vector<std::int16_t> ramp(int frames) {
    std::vector<std::int16_t> out;
    for (int i = 0; i < frames; ++i) {
        out.push_back(static_cast<std::int16_t>(100 * i));
        out.push_back(static_cast<std::int16_t>(-100 * i));
    }
    return out;
}

std::vector<std::int16_t> shifted(const std::vector<std::int16_t>& in, float pitch) {
    std::vector<std::int16_t> out(engine::pitchedFrameCount(in.size() / 2, pitch) * 2);
    engine::resample(in, 2, pitch, out);
    return out;
}

TEST(Resample, HigherPitchSkipsAndLowerPitchInterpolates) {
    const auto in = ramp(8);
    const auto up = shifted(in, 2.0f);
    EXPECT_EQ(up, (std::vector<std::int16_t>{0, 0, 200, -200, 400, -400, 600, -600}));

    const auto down = shifted(in, 0.5f);
    ASSERT_EQ(down.size(), 32u);
    EXPECT_EQ(down[2], 50) << "halfway between the first two frames";
    EXPECT_EQ(down[3], -50) << "channels stay apart";
    EXPECT_EQ(down[28], 700);
    EXPECT_EQ(down[30], 700) << "the last frame is held, not read past";
    EXPECT_EQ(shifted(in, 1.0f), in);

    // Full swing from the loudest to the quietest sample, where a careless product overflows.
    const std::vector<std::int16_t> swing{32767, -32768};
    std::vector<std::int16_t> quarter(engine::pitchedFrameCount(2, 0.25f));
    engine::resample(swing, 1, 0.25f, quarter);
    ASSERT_EQ(quarter.size(), 8u);
    EXPECT_EQ(quarter[1], 16383);
    EXPECT_EQ(quarter[3], -16384);
}

TEST(Resample, LongClipsDoNotDrift) {
    // 60 s of a slow ramp (one step per 100 frames) at a pitch whose step is not exact in binary: the last
    // frame must still come from about last * pitch.
    const int frames = 44100 * 60;
    std::vector<std::int16_t> in(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) in[static_cast<std::size_t>(i) * 2] = static_cast<std::int16_t>(i / 100);
    const float pitch = 1.1f;
    const auto out = shifted(in, pitch);
    const std::size_t last = out.size() / 2 - 1;
    const double at = static_cast<double>(last) * static_cast<double>(pitch);
    EXPECT_NEAR(out[last * 2], at / 100, 1);
}

}  // namespace
