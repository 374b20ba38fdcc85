/*
 * Fills the table of SDL_ttf functions by name from a library opened at run time, through the
 * shared keptTable helper.
 */
#include "engine/render/text_library.h"

#include "engine/core/kept_library.h"

namespace engine {

const TextLibrary* TextLibrary::load(std::string* why, const std::string& soname) {
    return keptTable<TextLibrary>(soname, why);
}

bool TextLibrary::bind(void* library, std::string& missing) {
// Later names are still bound after a failure; `missing` keeps the first.
#define ENGINE_TEXT_BIND(name) \
    if (!bindFunction(library, "TTF_" #name, name) && missing.empty()) missing = "TTF_" #name;
    ENGINE_TEXT_FUNCTIONS(ENGINE_TEXT_BIND)
#undef ENGINE_TEXT_BIND
    return missing.empty();
}

}  // namespace engine
