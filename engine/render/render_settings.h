#pragma once
// Settings of the renderer. The one picture name it reserves, kSolidPicture, is declared beside Image.
#include <cstddef>
#include <string>

#include "engine/core/pixel_size.h"
#include "engine/ui/image.h"

namespace engine {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kDefaultRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct RenderSettings {
    std::string fontPath = kDefaultFontPath;                // texts with bold set
    std::string regularFontPath = kDefaultRegularFontPath;  // the others; the bold font when this fails
    // Textures beyond these are freed, least recently drawn first; what the current frame drew stays.
    std::size_t pictureBudgetBytes = std::size_t{128} << 20;
    std::size_t textBudgetBytes = std::size_t{16} << 20;
};

}  // namespace engine
