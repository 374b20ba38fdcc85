#include "engine/audio/resample.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::size_t pitchedFrameCount(std::size_t frames, float pitch) {
    if (frames == 0) return 0;
    if (!(pitch > 0)) return frames;
    const auto count = static_cast<std::size_t>(static_cast<double>(frames) / static_cast<double>(pitch));
    return std::max<std::size_t>(count, 1);
}

void resample(std::span<const std::int16_t> in, int channels, float pitch, std::span<std::int16_t> out) {
    const auto ch = static_cast<std::size_t>(std::max(channels, 1));
    const std::size_t frames = in.size() / ch;
    const std::size_t outFrames = out.size() / ch;
    if (frames == 0 || outFrames == 0) return;
    const std::size_t last = frames - 1;
    // Positions in frames as 32.32 fixed point: integer arithmetic runs several times faster than rounding
    // floats, and working each position out from its index (not by adding steps) keeps long clips exact.
    const auto step = static_cast<std::uint64_t>(std::llround(static_cast<double>(pitch) * 4294967296.0));
    for (std::size_t i = 0; i < outFrames; ++i) {
        const std::uint64_t at = static_cast<std::uint64_t>(i) * step;
        const std::size_t a = std::min(static_cast<std::size_t>(at >> 32), last);
        const std::size_t b = std::min(a + 1, last);
        const auto t = static_cast<std::int64_t>((at >> 16) & 0xFFFF);  // 0..65535 of the way from a to b
        const std::int16_t* fa = &in[a * ch];
        const std::int16_t* fb = &in[b * ch];
        std::int16_t* o = &out[i * ch];
        for (std::size_t c = 0; c < ch; ++c) {
            const std::int64_t d = static_cast<std::int64_t>(fb[c]) - fa[c];
            // + 32768 rounds to nearest; the shift of a negative product rounds down, as floor does.
            o[c] = static_cast<std::int16_t>(fa[c] + ((d * t + 32768) >> 16));
        }
    }
}

}  // namespace engine
