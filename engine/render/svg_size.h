#pragma once
// The size an SVG file declares for itself, read from its root element without rasterising it.
#include <optional>
#include <string_view>

#include "engine/render/render_settings.h"

namespace engine {

// The root <svg>'s width and height (unitless, px, pt, pc, in, cm or mm at 96 per inch), or its viewBox's
// when they are missing; rounded up to whole pixels. Nothing when the file says neither in a form read
// here (percentages, em), so the caller measures by rasterising instead.
std::optional<PixelSize> svgDeclaredSize(std::string_view svg);

}  // namespace engine
