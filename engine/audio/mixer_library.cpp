#include "engine/audio/mixer_library.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <mutex>

namespace engine {

namespace {
std::mutex loadedMutex;
std::map<std::string, std::unique_ptr<MixerLibrary>, std::less<>> loaded;

template <typename Function>
bool bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return function != nullptr;
}
}  // namespace

const MixerLibrary* MixerLibrary::load(const std::string& soname, std::string* why) {
    const std::lock_guard lock(loadedMutex);
    if (auto it = loaded.find(soname); it != loaded.end()) return it->second.get();
    void* library = SDL_LoadObject(soname.c_str());
    if (!library) {
        if (why) *why = soname + " cannot be loaded (" + SDL_GetError() + ")";
        return nullptr;
    }
    auto table = std::make_unique<MixerLibrary>();
    const char* missing = nullptr;
#define ENGINE_MIXER_BIND(name) \
    if (!missing && !bind(library, "Mix_" #name, table->name)) missing = "Mix_" #name;
    ENGINE_MIXER_FUNCTIONS(ENGINE_MIXER_BIND)
#undef ENGINE_MIXER_BIND
    if (missing) {
        if (why) *why = soname + " has no " + missing;
        SDL_UnloadObject(library);
        return nullptr;
    }
    return loaded.emplace(soname, std::move(table)).first->second.get();
}

}  // namespace engine
