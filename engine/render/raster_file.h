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

// A raster file checked whole when opened (header, checksum, and that its runs make exactly its size), whose
// pixels are then read a part at a time: straight into a texture, without a second copy of the picture.
class RasterReader {
public:
    // Nothing, with `why` saying what was wrong, unless `bytes` hold an undamaged raster of picture `key` at
    // `size`.
    static std::optional<RasterReader> open(std::string bytes, std::uint64_t key, PixelSize size,
                                            std::string* why);
    PixelSize size() const { return size_; }
    std::uint32_t format() const { return format_; }
    // The next `count` pixels, in rows top down; never more than the picture has left.
    void read(std::uint32_t* out, std::size_t count);

private:
    RasterReader() = default;
    std::string bytes_;
    PixelSize size_;
    std::uint32_t format_ = 0;
    std::size_t at_ = 0;       // the next token or pixel in bytes_
    std::size_t runLeft_ = 0;  // pixels left of the run being read
    std::uint32_t runColour_ = 0;
    std::size_t literalsLeft_ = 0;  // plain pixels left at at_
    std::size_t pixelsLeft_ = 0;
};

}  // namespace engine
