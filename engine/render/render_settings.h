#pragma once
// Settings of the renderer, and the one picture name it reserves.
#include <cstddef>
#include <string>

#include "engine/core/pixel_size.h"

namespace engine {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kDefaultRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// An Image whose picture is this draws a flat rectangle of its colour (dimmed backgrounds, progress bars)
// without any file behind it.
inline constexpr const char* kSolidPicture = "@solid";

struct RenderSettings {
    std::string fontPath = kDefaultFontPath;                // texts with bold set
    std::string regularFontPath = kDefaultRegularFontPath;  // the others; the bold font when this fails
    // Textures beyond these are freed, least recently drawn first; what the current frame drew stays.
    std::size_t pictureBudgetBytes = std::size_t{128} << 20;
    std::size_t textBudgetBytes = std::size_t{16} << 20;
};

}  // namespace engine
