#pragma once
// A rasterised picture as the picture store keeps it on disk: a small header (what it is a raster of, its
// size and pixel format, a checksum) and its 32-bit pixels, runs of one colour stored once, since flat
// drawn art is mostly runs. Reading checks everything, so a file cut short, flipped bits or another
// picture's raster under the same name is told apart from a good one and never drawn.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/pixel_size.h"

namespace engine {

struct RasterImage {
    PixelSize size;
    std::uint32_t format = 0;           // an SDL pixel format of 32 bits a pixel
    std::vector<std::uint32_t> pixels;  // rows top down, no padding
};

// A fast 64-bit hash of `bytes`, for keys and checksums (not against someone forging them).
std::uint64_t hash64(std::string_view bytes, std::uint64_t seed = 0);

// The file's bytes for `image`, the raster of the picture `key` names.
std::string encodeRaster(const RasterImage& image, std::uint64_t key);

// The raster in `bytes`, when they hold a whole, undamaged raster of picture `key` at `size`; otherwise
// nothing, and `why` says what was wrong.
std::optional<RasterImage> decodeRaster(std::string_view bytes, std::uint64_t key, PixelSize size,
                                        std::string* why);

}  // namespace engine
