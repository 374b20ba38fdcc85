#include "engine/backend/executable_folder.h"

#include <SDL.h>

namespace engine {

std::filesystem::path executableFolder() {
    // SDL asks the system (/proc/self/exe on Linux) and needs no SDL_Init.
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

}  // namespace engine
