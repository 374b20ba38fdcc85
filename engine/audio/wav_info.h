#pragma once
// The header of a WAV file: enough to tell a playable file from a broken one and how long it lasts, without
// decoding the samples. The recorder backend uses it so a headless run refuses the same files the device
// would, and knows when a sound has finished.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct WavInfo {
    int formatTag = 0;  // 1 integer PCM, 3 float, 6 A-law, 7 mu-law (the tag inside an extensible header)
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint64_t frames = 0;  // one sample per channel

    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// Nothing, with the reason in `why`, when the file is missing, is not a RIFF/WAVE file, or has no usable
// format or data chunk. A data chunk that claims more bytes than the file holds counts what is there.
std::optional<WavInfo> readWavInfo(const std::filesystem::path& file, std::string* why = nullptr);

// The same for the file at a content path (through ContentRoot::resolve), as one sentence starting
// "sound '<path>': "; empty when the file is playable.
std::string wavFileFault(std::string_view contentPath);

}  // namespace engine
