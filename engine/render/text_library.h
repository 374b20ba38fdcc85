#pragma once
// SDL_ttf, opened at run time instead of linked: it and what it brings (FreeType, HarfBuzz, GLib and
// theirs) take about 2 ms to map, which the text cache lets happen on a thread of its own while the game
// loads, instead of before the game's first line runs. One table holds every function the text cache
// calls; the types come from SDL_ttf.h, the addresses from the library.
#include <SDL_ttf.h>

#include <string>

namespace engine {

// SDL_ttf 2's file, as the dynamic loader finds it.
inline constexpr const char* kTextLibrary = "libSDL2_ttf-2.0.so.0";

// The functions, each named once. TTF_SetFontWrappedAlign came with SDL_ttf 2.20.0, which the Debian
// package's dependency (packaging/CMakeLists.txt) asks for. TTF_GetError is SDL_GetError under another name.
// clang-format off
#define ENGINE_TEXT_FUNCTIONS(X) \
    X(Init)                      \
    X(Quit)                      \
    X(OpenFont)                  \
    X(CloseFont)                 \
    X(SetFontSize)               \
    X(SetFontWrappedAlign)       \
    X(RenderUTF8_Blended_Wrapped)
// clang-format on

struct TextLibrary {
#define ENGINE_TEXT_POINTER(name) decltype(&::TTF_##name) name = nullptr;
    ENGINE_TEXT_FUNCTIONS(ENGINE_TEXT_POINTER)
#undef ENGINE_TEXT_POINTER

    // SDL_ttf's table, loaded on first use and kept until the process ends; null, with the reason in `why`,
    // when it cannot be loaded or lacks a function (nothing is kept then). Safe from any thread.
    static const TextLibrary* load(std::string* why = nullptr, const std::string& soname = kTextLibrary);
    // For keptTable (engine/core/kept_library.h).
    bool bind(void* library, std::string& missing);
};

}  // namespace engine
