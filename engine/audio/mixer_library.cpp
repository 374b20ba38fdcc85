/*
 * Fills the table of SDL_mixer function pointers by name, through the shared keptTable loader.
 */
#include "engine/audio/mixer_library.h"

#include "engine/core/kept_library.h"

namespace engine {

const MixerLibrary* MixerLibrary::load(const std::string& soname, std::string* why) {
    return keptTable<MixerLibrary>(soname, why);
}

// Tries every function even after one fails, and reports the first name not found.
bool MixerLibrary::bind(void* library, std::string& missing) {
#define ENGINE_MIXER_BIND(name) \
    if (!bindFunction(library, "Mix_" #name, name) && missing.empty()) missing = "Mix_" #name;
    ENGINE_MIXER_FUNCTIONS(ENGINE_MIXER_BIND)
#undef ENGINE_MIXER_BIND
    return missing.empty();
}

}  // namespace engine
