/*
 * Reads a WAV file's header without decoding samples and says in words why a file cannot be
 * played. readWavInfo() checks the RIFF header, walks the chunks until it has both a format and a
 * data chunk, in either order, then checks the values against each other and derives the frame
 * count. wavFileFault() resolves a content path first and turns any reason into one sentence.
 */
#include "engine/audio/wav_info.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

#include "engine/core/content_root.h"

namespace engine {

namespace {
// WAV numbers are little-endian: bytes 44 AC 00 00 give 0xAC44, or 44100.
std::uint32_t u32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t u16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The array size of 5 counts the literal's closing zero, so a tag of any other length does not
// compile.
bool is(const unsigned char* p, const char (&tag)[5]) {
    return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

constexpr int kExtensible = 0xFFFE;

// Accepts only the sample sizes that belong to each format tag. Tag 0, set for an extensible
// header too short to name its format, is refused too.
bool knownFormat(int tag, int bits) {
    switch (tag) {
        case 1:
            return bits == 8 || bits == 16 || bits == 24 || bits == 32;
        case 3:
            return bits == 32 || bits == 64;
        case 6:
        case 7:
            return bits == 8;
        default:
            return false;
    }
}
}  // namespace

std::optional<WavInfo> readWavInfo(const std::filesystem::path& file, std::string* why) {
    auto refuse = [&](const char* reason) -> std::optional<WavInfo> {
        if (why) *why = reason;
        return std::nullopt;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return refuse("is missing");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return refuse("cannot be read");
    std::ifstream in(file, std::ios::binary);
    if (!in) return refuse("cannot be read");

    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || !is(riff.data(), "RIFF") ||
        !is(riff.data() + 8, "WAVE")) {
        return refuse("is not a WAV file");
    }

    WavInfo info;
    bool haveFormat = false;
    int blockAlign = 0;
    std::optional<std::uint64_t> dataBytes;
    std::uint64_t at = riff.size();
    // Every step moves on by at least the 8-byte chunk header, so a corrupt size cannot loop.
    while (at + 8 <= size && !(haveFormat && dataBytes)) {
        std::array<unsigned char, 8> head{};
        // Seeks from the computed position, because the format chunk may have been read only in
        // part.
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) break;
        const std::uint64_t length = u32(head.data() + 4);
        const std::uint64_t body = at + 8;
        if (is(head.data(), "fmt ")) {
            std::array<unsigned char, 26> fmt{};
            if (length < 16 || body + 16 > size) return refuse("has a damaged format chunk");
            // The sub-format starts at byte 24, so 26 bytes reach its first two; a plain header
            // needs 16.
            const auto wanted = static_cast<std::streamsize>(length >= 26 && body + 26 <= size ? 26 : 16);
            if (!in.read(reinterpret_cast<char*>(fmt.data()), wanted))
                return refuse("has a damaged format chunk");
            info.formatTag = u16(fmt.data());
            info.channels = u16(fmt.data() + 2);
            info.sampleRate = static_cast<int>(u32(fmt.data() + 4));
            blockAlign = u16(fmt.data() + 12);
            info.bitsPerSample = u16(fmt.data() + 14);
            // An extensible header names the real format in the first two bytes of its sub-format.
            if (info.formatTag == kExtensible) info.formatTag = wanted == 26 ? u16(fmt.data() + 24) : 0;
            haveFormat = true;
        } else if (is(head.data(), "data")) {
            dataBytes = std::min<std::uint64_t>(length, size - body);
        }
        // A 17-byte chunk with its body at 20 ends at 37, and the next starts at 38. The 64-bit
        // sum cannot wrap with a 32-bit length.
        at = body + length + (length & 1);  // chunks are padded to an even size
    }

    if (!haveFormat) return refuse("has no format chunk");
    if (!dataBytes) return refuse("has no data chunk");
    if (!knownFormat(info.formatTag, info.bitsPerSample))
        return refuse("uses a sample format we do not play");
    if (info.channels < 1 || info.channels > 8) return refuse("has an unplayable channel count");
    if (info.sampleRate < 1000 || info.sampleRate > 384000) return refuse("has an unplayable sample rate");
    // Stereo 16-bit must give 2 * 16 / 8 = 4 bytes a frame. With the checks above, this also rules
    // out a zero divisor below.
    if (blockAlign != info.channels * info.bitsPerSample / 8) return refuse("has a damaged format chunk");
    // 176400 bytes at 4 a frame are 44100 frames; a trailing part of a frame is dropped.
    info.frames = *dataBytes / static_cast<std::uint64_t>(blockAlign);
    if (info.frames == 0) return refuse("holds no sound");
    return info;
}

std::string wavFileFault(std::string_view contentPath) {
    const std::string name = "sound '" + std::string(contentPath) + "': ";
    std::string why;
    const auto file = ContentRoot::resolve(contentPath, &why);
    if (!file) return name + "refused: " + why;
    // A missing or unplayable file ends up here, with the reason from readWavInfo() after the
    // name.
    if (!readWavInfo(*file, &why)) return name + why;
    return {};
}

}  // namespace engine
