/*
 * Turns a picture's 32-bit pixels into the bytes of a raster file and back. encodeRaster packs
 * them as tokens, each a count whose top bit tells a run of one colour from a stretch of plain
 * pixels, behind a fixed header with a checksum. RasterReader::open checks the header and walks
 * the tokens before it hands out a reader; read then unpacks with no bounds checks of its own,
 * relying on that walk. Writer and reader must agree on field order, hash and token layout.
 */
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

// `by` must be 1 to 63: a shift by 64 is undefined.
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

// Appends the value's bytes in the machine's own byte order; take reads them back the same way.
template <typename T>
void put(std::string& out, T v) {
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    out.append(b, sizeof v);
}

// Copies with memcpy because `at` need not be aligned for T. It does not check the length, so
// callers make sure sizeof(T) bytes are left.
template <typename T>
T take(std::string_view bytes, std::size_t& at) {
    T v;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    at += sizeof v;
    return v;
}

}  // namespace

// Whole 32-byte blocks feed one word to each lane, and the tail goes byte by byte round the lanes:
// of 70 bytes, 64 go as words and the last 6 to lanes 0, 1, 2, 3, 0, 1. The length is mixed in at
// the end. Checksums on disk come from here, so any change to the result makes existing files fail
// open.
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

// Pixels A A A A B C C become a run token of 4 with A, then a plain token of 3 with B C C: 24
// bytes instead of 28. The two Cs stay plain because they are fewer than kMinRun.
std::string encodeRaster(const RasterImage& image, std::uint64_t key) {
    std::string payload;
    const std::vector<std::uint32_t>& px = image.pixels;
    std::size_t i = 0;
    std::size_t literalStart = 0;
    // Writes the plain pixels from literalStart up to `end`. An empty stretch writes nothing,
    // since open rejects a token of zero pixels.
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
    // Seeded with the key, so the checksum ties the payload to its picture.
    put(out, hash64(payload, key));
    put(out, static_cast<std::uint64_t>(payload.size()));
    out += payload;
    return out;
}

std::optional<RasterReader> RasterReader::open(std::string bytes, std::uint64_t key, PixelSize size,
                                               std::string* why) {
    auto bad = [why](const char* what) -> std::optional<RasterReader> {
        if (why) *why = what;
        return std::nullopt;
    };
    // The length is tested first, which keeps every header take below within the bytes.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return bad("not a picture raster");
    std::size_t at = sizeof kMagic;
    if (take<std::uint32_t>(bytes, at) != kVersion) return bad("written by another version");
    RasterReader r;
    r.size_.width = static_cast<int>(take<std::uint32_t>(bytes, at));
    r.size_.height = static_cast<int>(take<std::uint32_t>(bytes, at));
    r.format_ = take<std::uint32_t>(bytes, at);
    const auto fileKey = take<std::uint64_t>(bytes, at);
    const auto checksum = take<std::uint64_t>(bytes, at);
    const auto payloadBytes = take<std::uint64_t>(bytes, at);
    if (fileKey != key || !(r.size_ == size)) return bad("the raster of another picture");
    if (size.width <= 0 || size.height <= 0) return bad("an empty raster");
    if (payloadBytes != bytes.size() - kHeaderBytes) return bad("cut short or overlong");
    const std::string_view payload = std::string_view(bytes).substr(kHeaderBytes);
    if (hash64(payload, key) != checksum) return bad("damaged (its checksum does not match)");

    // The tokens walked once (runs and the lengths of plain stretches, not their pixels), so reading can
    // trust them.
    const std::size_t count = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    std::size_t filled = 0;
    for (std::size_t p = 0; p < payload.size();) {
        if (payload.size() - p < 4) return bad("damaged (a token is cut short)");
        const auto token = take<std::uint32_t>(payload, p);
        const std::size_t n = token & ~kRunBit;
        // Compared with the room left rather than by adding to `filled`: with 8 pixels and 5
        // filled, a token of 4 is refused because only 3 fit.
        if (n == 0 || n > count - filled) return bad("damaged (more pixels than its size)");
        const std::size_t skip = (token & kRunBit) ? 4 : n * 4;
        if (payload.size() - p < skip) return bad("damaged (pixels are cut short)");
        p += skip;
        filled += n;
    }
    if (filled != count) return bad("damaged (fewer pixels than its size)");
    // Moved only now, because `payload` is a view into `bytes`.
    r.bytes_ = std::move(bytes);
    r.at_ = kHeaderBytes;
    r.pixelsLeft_ = count;
    return r;
}

// The position inside a token survives between calls, so reads need not line up with tokens: with
// a run of 6 read 4 at a time, the first call leaves runLeft_ at 2 and the next starts with those
// two. When fewer than `count` pixels are left, the rest of `out` is untouched.
void RasterReader::read(std::uint32_t* out, std::size_t count) {
    count = std::min(count, pixelsLeft_);
    pixelsLeft_ -= count;
    while (count > 0) {
        if (runLeft_ == 0 && literalsLeft_ == 0) {
            const auto token = take<std::uint32_t>(bytes_, at_);
            if (token & kRunBit) {
                runLeft_ = token & ~kRunBit;
                runColour_ = take<std::uint32_t>(bytes_, at_);
            } else {
                literalsLeft_ = token;
            }
        }
        if (runLeft_ > 0) {
            const std::size_t n = std::min(count, runLeft_);
            std::fill_n(out, n, runColour_);
            out += n;
            count -= n;
            runLeft_ -= n;
        } else {
            const std::size_t n = std::min(count, literalsLeft_);
            std::memcpy(out, bytes_.data() + at_, n * 4);
            at_ += n * 4;
            out += n;
            count -= n;
            literalsLeft_ -= n;
        }
    }
}

}  // namespace engine
