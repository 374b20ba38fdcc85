#pragma once
// content-check's view of the size caps (engine/core/size_caps.h): what the game would clamp is an error.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/core/pixel_size.h"

namespace engine {

// The size each SVG declares, read once per content path (nothing when it declares none or cannot be read).
using DeclaredSizes = std::unordered_map<std::string, std::optional<PixelSize>>;

// Reports each node of the file's trees whose rect is larger, or whose scale is larger, than the caps, and
// each SVG the file names that declares itself larger than the picture cap.
void checkSizeCaps(const LoadedFile& file, DeclaredSizes& declared, std::vector<ContentProblem>& out);

}  // namespace engine
