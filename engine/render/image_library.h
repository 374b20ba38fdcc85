#pragma once
// SDL_image, opened at run time instead of linked: a start whose pictures all come from the picture store
// (raster_store.h) never maps it, nor the PNG, JPEG, TIFF and WebP libraries it brings (about 3 ms of every
// start). One table holds every function the renderer calls; the types come from SDL_image.h, the addresses
// from the library.
#include <SDL_image.h>

#include <string>

namespace engine {

// SDL_image 2's file, as the dynamic loader finds it.
inline constexpr const char* kImageLibrary = "libSDL2_image-2.0.so.0";

// The functions, each named once. IMG_LoadSizedSVG_RW came with SDL_image 2.6.0, which the Debian package's
// dependency (packaging/CMakeLists.txt) asks for. IMG_GetError is SDL_GetError under another name.
// clang-format off
#define ENGINE_IMAGE_FUNCTIONS(X) \
    X(Linked_Version)             \
    X(isSVG)                      \
    X(Load_RW)                    \
    X(LoadSVG_RW)                 \
    X(LoadSizedSVG_RW)            \
    X(SavePNG)
// clang-format on

struct ImageLibrary {
#define ENGINE_IMAGE_POINTER(name) decltype(&::IMG_##name) name = nullptr;
    ENGINE_IMAGE_FUNCTIONS(ENGINE_IMAGE_POINTER)
#undef ENGINE_IMAGE_POINTER

    // SDL_image's table, loaded on first use and kept until the process ends; null, with the reason in
    // `why`, when it cannot be loaded or lacks a function (nothing is kept then). Safe from any thread.
    static const ImageLibrary* load(std::string* why = nullptr, const std::string& soname = kImageLibrary);
    // For keptTable (engine/core/kept_library.h).
    bool bind(void* library, std::string& missing);
};

}  // namespace engine
