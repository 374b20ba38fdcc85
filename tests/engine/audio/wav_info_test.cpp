/*
 * Builds WAV files chunk by chunk in memory, writes them to a temporary content folder and checks
 * what readWavInfo reports or why it refuses. Each table row is one file's bytes with the values
 * or the reason expected. The last test goes through wavFileFault, which puts the content path in
 * front of the reason.
 */
#include "engine/audio/wav_info.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/audio/audio_fixture.h"

namespace {

using namespace audio_test;

std::string u16le(unsigned v) {
    std::string s;
    put16(s, v);
    return s;
}

// A 40-byte extensible format chunk whose sub-format names `tag`.
std::string extensibleFmt(int tag) {
    std::string s = "fmt ";
    // The size leaves out the chunk's name and the size field itself: 16 bytes of plain format, 2
    // for the extra count, 2 for valid bits, 4 for the mask and 16 for the GUID make 40.
    put32(s, 40);
    // This tag says that the real one is to be found in the sub-format further on.
    put16(s, 0xFFFE);
    put16(s, 2);
    put32(s, 44100);
    // Bytes per second: 44100 frames of 4 bytes each.
    put32(s, 44100 * 4);
    put16(s, 4);
    put16(s, 16);
    put16(s, 22);                                                      // extra bytes
    put16(s, 16);                                                      // valid bits
    put32(s, 3);                                                       // speaker mask
    // The tag fills the first 2 of the GUID's 16 bytes. The other 14 are filler, so the row that
    // is accepted shows that the reader goes by the tag.
    s += u16le(static_cast<unsigned>(tag)) + std::string(14, '\x01');  // sub-format GUID
    return s;
}

TEST(WavInfo, ReadsLengthAndFormatFromTheHeader) {
    ContentFolder dir;
    const std::string samples = toneSamples(1000, {});  // 1000 stereo frames
    struct Case {
        const char* name;
        std::string bytes;
        int rate, channels, bits;
        std::uint64_t frames;
    };
    // Frames are data bytes divided by bytes per frame: 400 bytes of 32-bit mono give 100, and 0.5
    // s at 22050 Hz gives 11025. The last row claims 1 << 30 bytes but holds 4000, and 4000 / 4
    // gives 1000, so the count must come from what is really there.
    const Case cases[] = {
        {"plain 16-bit stereo", riff(fmtChunk({}) + dataChunk(samples)), 44100, 2, 16, 1000},
        {"22 kHz mono", wav(0.5, {22050, 1, 16, 1}), 22050, 1, 16, 11025},
        {"float samples", riff(fmtChunk({48000, 1, 32, 3}) + dataChunk(std::string(400, '\0'))), 48000, 1, 32,
         100},
        // An odd-sized chunk is padded to an even size before the next one starts.
        {"a padded list chunk first",
         riff("LIST" + u16le(3) + u16le(0) + "abc" + std::string(1, '\0') + fmtChunk({}) +
              dataChunk(samples)),
         44100, 2, 16, 1000},
        {"data before format", riff(dataChunk(samples) + fmtChunk({})), 44100, 2, 16, 1000},
        {"extensible header", riff(extensibleFmt(1) + dataChunk(samples)), 44100, 2, 16, 1000},
        {"data claiming more than the file holds", riff(fmtChunk({}) + dataChunk(samples, 1 << 30)), 44100, 2,
         16, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row overwrites the same file, so the trace above is what tells a failing row apart.
        dir.write("a.wav", c.bytes);
        std::string why;
        const auto info = engine::readWavInfo(dir.file("a.wav"), &why);
        ASSERT_TRUE(info.has_value()) << why;
        EXPECT_EQ(info->sampleRate, c.rate);
        EXPECT_EQ(info->channels, c.channels);
        EXPECT_EQ(info->bitsPerSample, c.bits);
        EXPECT_EQ(info->frames, c.frames);
    }
}

TEST(WavInfo, RefusesWhatCannotBePlayed) {
    ContentFolder dir;
    const std::string samples = toneSamples(100, {});
    std::string shortFmt = "fmt ";
    // The 8 bytes promised are all present, so the chunk is whole but shorter than the 16 a format
    // needs.
    put32(shortFmt, 8);
    shortFmt += std::string(8, '\0');
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    // Cutting at 20 keeps the 12-byte RIFF header and the format chunk's name and size, but none
    // of its body. Most other rows change one thing in a file that would otherwise be accepted, so
    // the reason given can only be about that.
    const Case cases[] = {
        {"empty file", "", "is not a WAV file"},
        {"another format", "OggS" + std::string(40, '\0'), "is not a WAV file"},
        {"cut inside the header", riff(fmtChunk({})).substr(0, 20), "has a damaged format chunk"},
        {"no format", riff(dataChunk(samples)), "has no format chunk"},
        {"no data", riff(fmtChunk({})), "has no data chunk"},
        {"a format chunk too short", riff(shortFmt + dataChunk(samples)), "has a damaged format chunk"},
        {"12-bit samples", riff(fmtChunk({44100, 2, 12, 1}) + dataChunk(samples)), "sample format"},
        {"compressed", riff(fmtChunk({44100, 2, 4, 2}) + dataChunk(samples)), "sample format"},
        {"extensible naming a compressed format", riff(extensibleFmt(2) + dataChunk(samples)),
         "sample format"},
        {"no channels", riff(fmtChunk({44100, 0, 16, 1}) + dataChunk(samples)), "channel count"},
        {"silly rate", riff(fmtChunk({7, 2, 16, 1}) + dataChunk(samples)), "sample rate"},
        {"empty data", riff(fmtChunk({}) + dataChunk("")), "holds no sound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("a.wav", c.bytes);
        std::string why;
        EXPECT_FALSE(engine::readWavInfo(dir.file("a.wav"), &why).has_value());
        // The expected text may stand anywhere in the reason, so a row needs to name only the part
        // that matters.
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    std::string why;
    EXPECT_FALSE(engine::readWavInfo(dir.file("none.wav"), &why).has_value());
    EXPECT_EQ(why, "is missing");
}

TEST(WavInfo, TheFileCheckNamesTheContentPath) {
    ContentFolder dir;
    dir.write("sound/good.wav", riff(fmtChunk({}) + dataChunk(toneSamples(100, {}))));
    dir.write("sound/cut.wav", "RIFF");
    EXPECT_EQ(engine::wavFileFault("sound/good.wav"), "");
    EXPECT_EQ(engine::wavFileFault("sound/cut.wav").rfind("sound 'sound/cut.wav': ", 0), 0u)
        << engine::wavFileFault("sound/cut.wav");
    // The answer is a refusal and not "is missing", so a path that leads out of the content folder
    // is judged by the path itself.
    EXPECT_EQ(engine::wavFileFault("../x.wav").rfind("sound '../x.wav': refused: ", 0), 0u);
}

}  // namespace
