#pragma once
// Settings of the renderer. The one picture name it reserves, kSolidPicture, is declared beside Image.
#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/core/pixel_size.h"
#include "engine/ui/image.h"

namespace engine {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kDefaultRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct RenderSettings {
    std::string fontPath = kDefaultFontPath;                // texts with bold set
    std::string regularFontPath = kDefaultRegularFontPath;  // the others; the bold font when this fails
    // What the current frame drew stays; of the other textures (screens gone, panels hidden) the most
    // recently drawn are kept up to this many bytes, so going back is quick, and the rest are freed (the
    // picture store has them again in a millisecond or two).
    std::size_t pictureBudgetBytes = std::size_t{2} << 20;
    // Texts beyond this are freed, least recently drawn first; what the current frame drew stays.
    std::size_t textBudgetBytes = std::size_t{4} << 20;
    // Where rasterised pictures are kept between runs (engine/render/raster_store.h); empty keeps none.
    std::filesystem::path pictureStoreFolder;
    std::size_t pictureStoreCapBytes = std::size_t{256} << 20;
};

}  // namespace engine
