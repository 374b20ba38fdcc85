#pragma once
// Which SDL_image made a stored raster, for the rasters' keys: a new version gets new keys, so a raster of
// an older one is never found. Learnt without opening SDL_image when the store's folder already notes the
// version of the library file that is there now (same file, size and time), so a start that finds all its
// pictures in the store never maps it.
#include <cstdint>
#include <filesystem>

namespace engine {

// major << 16 | minor << 8 | patch; 0 when SDL_image cannot be loaded. The note, "rasteriser" in
// `storeFolder`, is written when SDL_image had to be opened to learn it (and the folder can be written).
std::uint32_t rasteriserVersion(const std::filesystem::path& storeFolder);

}  // namespace engine
