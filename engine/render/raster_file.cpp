#include "engine/render/raster_file.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr char kMagic[8] = {'C', 'C', 'P', 'X', '\r', '\n', 0x1a, '\n'};
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kRunBit = 0x80000000u;
constexpr std::size_t kMinRun = 3;  // shorter runs are cheaper as plain pixels

// magic, version, width, height, format, key, checksum of the payload, payload bytes
constexpr std::size_t kHeaderBytes = 8 + 4 * 4 + 8 * 3;

constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;

std::uint64_t rotl(std::uint64_t v, int by) {
    return (v << by) | (v >> (64 - by));
}

std::uint64_t finish(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}

template <typename T>
void put(std::string& out, T v) {
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    out.append(b, sizeof v);
}

template <typename T>
T take(std::string_view bytes, std::size_t& at) {
    T v;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    at += sizeof v;
    return v;
}

}  // namespace

std::uint64_t hash64(std::string_view bytes, std::uint64_t seed) {
    // Four independent lanes, so the multiplications overlap: several gigabytes a second.
    std::uint64_t lane[4] = {seed ^ kMix, seed + kMix, rotl(seed, 17) ^ kMix, seed - kMix};
    const char* p = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        for (int j = 0; j < 4; ++j) {
            std::uint64_t w;
            std::memcpy(&w, p + i + 8 * j, 8);
            lane[j] = rotl(lane[j] ^ w, 29) * kMix;
        }
    }
    for (; i < n; ++i) lane[i % 4] = rotl(lane[i % 4] ^ static_cast<unsigned char>(p[i]), 29) * kMix;
    std::uint64_t h = n * kMix;
    for (const std::uint64_t l : lane) h = rotl(h ^ finish(l), 31) * kMix;
    return finish(h);
}

std::string encodeRaster(const RasterImage& image, std::uint64_t key) {
    std::string payload;
    const std::vector<std::uint32_t>& px = image.pixels;
    std::size_t i = 0;
    std::size_t literalStart = 0;
    auto flushLiterals = [&](std::size_t end) {
        if (end == literalStart) return;
        put(payload, static_cast<std::uint32_t>(end - literalStart));
        payload.append(reinterpret_cast<const char*>(px.data() + literalStart), (end - literalStart) * 4);
    };
    while (i < px.size()) {
        std::size_t run = 1;
        while (i + run < px.size() && px[i + run] == px[i] && run < (kRunBit - 1)) ++run;
        if (run >= kMinRun) {
            flushLiterals(i);
            put(payload, static_cast<std::uint32_t>(run) | kRunBit);
            put(payload, px[i]);
            i += run;
            literalStart = i;
        } else {
            i += run;
        }
    }
    flushLiterals(px.size());

    std::string out;
    out.reserve(kHeaderBytes + payload.size());
    out.append(kMagic, sizeof kMagic);
    put(out, kVersion);
    put(out, static_cast<std::uint32_t>(image.size.width));
    put(out, static_cast<std::uint32_t>(image.size.height));
    put(out, image.format);
    put(out, key);
    put(out, hash64(payload, key));
    put(out, static_cast<std::uint64_t>(payload.size()));
    out += payload;
    return out;
}

std::optional<RasterImage> decodeRaster(std::string_view bytes, std::uint64_t key, PixelSize size,
                                        std::string* why) {
    auto bad = [why](const char* what) -> std::optional<RasterImage> {
        if (why) *why = what;
        return std::nullopt;
    };
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return bad("not a picture raster");
    std::size_t at = sizeof kMagic;
    if (take<std::uint32_t>(bytes, at) != kVersion) return bad("written by another version");
    RasterImage image;
    image.size.width = static_cast<int>(take<std::uint32_t>(bytes, at));
    image.size.height = static_cast<int>(take<std::uint32_t>(bytes, at));
    image.format = take<std::uint32_t>(bytes, at);
    const auto fileKey = take<std::uint64_t>(bytes, at);
    const auto checksum = take<std::uint64_t>(bytes, at);
    const auto payloadBytes = take<std::uint64_t>(bytes, at);
    if (fileKey != key || !(image.size == size)) return bad("the raster of another picture");
    if (size.width <= 0 || size.height <= 0) return bad("an empty raster");
    if (payloadBytes != bytes.size() - kHeaderBytes) return bad("cut short or overlong");
    const std::string_view payload = bytes.substr(kHeaderBytes);
    if (hash64(payload, key) != checksum) return bad("damaged (its checksum does not match)");

    const std::size_t count = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    image.pixels.resize(count);
    std::size_t filled = 0;
    std::size_t p = 0;
    while (p < payload.size()) {
        if (payload.size() - p < 4) return bad("damaged (a token is cut short)");
        const auto token = take<std::uint32_t>(payload, p);
        const std::size_t n = token & ~kRunBit;
        if (n == 0 || n > count - filled) return bad("damaged (more pixels than its size)");
        if (token & kRunBit) {
            if (payload.size() - p < 4) return bad("damaged (a run is cut short)");
            const auto colour = take<std::uint32_t>(payload, p);
            std::fill_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(filled), n, colour);
        } else {
            if ((payload.size() - p) / 4 < n) return bad("damaged (pixels are cut short)");
            std::memcpy(image.pixels.data() + filled, payload.data() + p, n * 4);
            p += n * 4;
        }
        filled += n;
    }
    if (filled != count) return bad("damaged (fewer pixels than its size)");
    return image;
}

}  // namespace engine
