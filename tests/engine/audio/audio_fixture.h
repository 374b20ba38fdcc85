#pragma once
// A headless scene whose content folder is a temporary one that each test fills with the WAV files it needs
// (written byte by byte here, header included), and the scene's Audio with its recorder backend.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "tests/support/content_root_scope.h"
#include "tests/support/harness.h"

namespace audio_test {

struct WavFormat {
    int rate = 44100;
    int channels = 2;
    int bits = 16;
    int tag = 1;  // 1 integer PCM, 3 float
};

inline void put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
inline void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// A "fmt " chunk of 16 bytes.
inline std::string fmtChunk(const WavFormat& f) {
    std::string s = "fmt ";
    put32(s, 16);
    put16(s, static_cast<unsigned>(f.tag));
    put16(s, static_cast<unsigned>(f.channels));
    put32(s, static_cast<std::uint32_t>(f.rate));
    put32(s, static_cast<std::uint32_t>(f.rate * f.channels * f.bits / 8));
    put16(s, static_cast<unsigned>(f.channels * f.bits / 8));
    put16(s, static_cast<unsigned>(f.bits));
    return s;
}

// 16-bit samples of a soft 440 Hz tone, the same on every channel.
inline std::string toneSamples(std::size_t frames, const WavFormat& f) {
    std::string s;
    s.reserve(frames * static_cast<std::size_t>(f.channels) * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const double v = 8000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * static_cast<double>(i) / f.rate);
        for (int c = 0; c < f.channels; ++c)
            put16(s, static_cast<unsigned>(static_cast<std::int16_t>(v)) & 0xFFFF);
    }
    return s;
}

// RIFF/WAVE around the given chunks.
inline std::string riff(const std::string& chunks) {
    std::string s = "RIFF";
    put32(s, static_cast<std::uint32_t>(4 + chunks.size()));
    return s + "WAVE" + chunks;
}

// A "data" chunk; `claimed` overrides its size field (a truncated file claims more than it holds).
inline std::string dataChunk(const std::string& samples, std::uint32_t claimed = 0) {
    std::string s = "data";
    put32(s, claimed ? claimed : static_cast<std::uint32_t>(samples.size()));
    return s + samples;
}

inline std::string wav(double seconds, const WavFormat& f = {}) {
    const auto frames = static_cast<std::size_t>(std::llround(seconds * f.rate));
    return riff(fmtChunk(f) + dataChunk(toneSamples(frames, f)));
}

class ContentFolder {
public:
    ContentFolder() : root_(dir_.path()) {}
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    void write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::filesystem::path file(const std::string& name) const { return dir_ / name; }

private:
    support::TempDir dir_;
    support::ContentRootScope root_;
};

class AudioFixture : public ::testing::Test {
protected:
    engine::Audio& audio() { return engine::Audio::of(h.scene()); }
    engine::NullAudioBackend& recorder() { return *audio().recorder(); }

    // A root node named `name` with an AudioSource playing `clip`.
    engine::AudioSource* source(const std::string& name, const std::string& clip, bool loop = true) {
        auto* s = h.root(name)->addComponent<engine::AudioSource>();
        s->clip = clip;
        s->loop = loop;
        return s;
    }

    ContentFolder content;  // first, so the scene is gone before the folder
    support::Harness h;
};

}  // namespace audio_test
