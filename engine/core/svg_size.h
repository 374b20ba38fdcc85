#pragma once
// The size an SVG file declares for itself, read from its root element without rasterising it.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/pixel_size.h"

namespace engine {

// The root <svg>'s width and height (unitless, px, pt, pc, in, cm or mm at 96 per inch), one of them and
// the viewBox's shape, or the viewBox's size when both are missing; rounded up to whole pixels. Sizes too
// large for an int read as the largest one (callers cap them, engine/core/size_caps.h). Nothing when the
// file says neither in a form read here (percentages, em), so the caller measures by rasterising instead.
std::optional<PixelSize> svgDeclaredSize(std::string_view svg);

// Whether the text holds a whole root <svg> element: its start tag closed, and either closed itself ("/>")
// or followed by "</svg>". A file cut off anywhere before its end is not.
bool svgLooksComplete(std::string_view svg);

// The same picture, drawn at `full` size, cut to its rows [top, top + rows): the root's viewBox moved down
// by whole rows and its size set to `full.width` x `rows`. Rasterising each band and stacking them gives
// the whole picture (the edges' coverage is sampled at the same places). Nothing when the root has no
// viewBox of four numbers, the viewBox's shape is not `full`'s, or the rows are not inside the picture.
std::optional<std::string> svgBand(std::string_view svg, PixelSize full, int top, int rows);

}  // namespace engine
