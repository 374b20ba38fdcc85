/*
 * Checks the sound generator from single notes up to the finished WAV bytes. Note names are turned
 * into pitches, small JSON recipes are rendered and measured in samples, and broken recipes must
 * report where they are broken. Rendering adds its problems to a list the caller owns, so several
 * renders can share one list.
 */
#include "synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

TEST(Synth, NoteNamesGiveEqualTemperedFrequencies) {
    struct Case {
        const char* name;
        double hz;
    };
    // A negative value marks a name that must be refused, while the rest "-" is valid and gives 0.
    // C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.6256.
    const Case cases[] = {{"A4", 440.0},    {"C4", 261.6256}, {"C#4", 277.1826}, {"Bb3", 233.0819},
                          {"C6", 1046.502}, {"-", 0.0},       {"H4", -1},        {"C", -1},
                          {"C44", -1},      {"Cx4", -1}};
    for (const Case& c : cases) {
        if (c.hz < 0) {
            EXPECT_LT(soundgen::noteFrequency(c.name), 0) << c.name;
        } else {
            EXPECT_NEAR(soundgen::noteFrequency(c.name), c.hz, 1e-3) << c.name;
        }
    }
}

TEST(Synth, EffectsAndTunesRenderToTheirLength) {
    std::vector<std::string> errors;
    const auto effect = soundgen::render(
        nlohmann::json::parse(R"({"length": 0.5, "layers": [{"wave": "square", "freq": [400, 800]}]})"),
        "$.x", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(effect.size(), static_cast<std::size_t>(0.5 * soundgen::kSampleRate));
    float peak = 0;
    for (float s : effect) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f);

    // 4 beats at 120 per minute is 2 seconds, rests included.
    const auto tune = soundgen::render(
        nlohmann::json::parse(R"({"tempo": 120, "voices": [{"notes": ["C4:1", "-:2", "E4:1"]}]})"), "$.t",
        errors);
    // The list is shared with the effect above, so this covers both renders.
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(tune.size(), static_cast<std::size_t>(2 * soundgen::kSampleRate));
}

TEST(Synth, BadRecipesNameTheirJsonPath) {
    std::vector<std::string> errors;
    // Only the second note is bad, so the path must end in notes[1], counted from zero.
    soundgen::render(nlohmann::json::parse(R"({"voices": [{"notes": ["C4:1", "Q9:1"]}]})"), "$.sounds.tune",
                     errors);
    soundgen::render(nlohmann::json::parse(R"({"volume": 1})"), "$.sounds.empty", errors);
    ASSERT_EQ(errors.size(), 2u);
    // rfind with position 0 can match only at the start, which makes this a prefix test; the
    // wording after the path is left free.
    EXPECT_EQ(errors[0].rfind("$.sounds.tune.voices[0].notes[1]: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("$.sounds.empty: ", 0), 0u) << errors[1];
}

TEST(Synth, WavHeaderDescribesMono16BitPcm) {
    const auto bytes = soundgen::wavBytes(std::vector<float>(100, 0.5f));
    // 100 samples of two bytes each make 200 bytes of data after a 44-byte header.
    ASSERT_EQ(bytes.size(), 44u + 200u);
    EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(bytes[22], 1);   // channels
    EXPECT_EQ(bytes[34], 16);  // bits per sample
    // The two low bytes of the data size are enough for 200.
    EXPECT_EQ(bytes[40] | (bytes[41] << 8), 200);
    EXPECT_EQ(static_cast<std::int16_t>(bytes[44] | (bytes[45] << 8)), 16384);
}

}  // namespace
