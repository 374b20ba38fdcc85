/*
 * Fills the table by looking up each listed function under its IMG_ name.
 */
#include "engine/render/image_library.h"

#include "engine/core/kept_library.h"

namespace engine {

const ImageLibrary* ImageLibrary::load(std::string* why, const std::string& soname) {
    return keptTable<ImageLibrary>(soname, why);
}

// `missing` must come in empty, as it decides the result; it keeps the first name not found.
bool ImageLibrary::bind(void* library, std::string& missing) {
#define ENGINE_IMAGE_BIND(name) \
    if (!bindFunction(library, "IMG_" #name, name) && missing.empty()) missing = "IMG_" #name;
    ENGINE_IMAGE_FUNCTIONS(ENGINE_IMAGE_BIND)
#undef ENGINE_IMAGE_BIND
    return missing.empty();
}

}  // namespace engine
