// svgpng: draws an SVG picture as a square PNG of the size asked for, with the SDL_image rasteriser the game
// draws its own pictures with. The build makes the desktop icon's PNG sizes with it.
//   usage: svgpng IN.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: svgpng IN.svg SIZE OUT.png\n", stderr);
        return 2;
    }
    const std::string_view sizeText = argv[2];
    int size = 0;
    const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (ec != std::errc{} || end != sizeText.data() + sizeText.size() || size < 1 || size > 4096) {
        std::fprintf(stderr, "svgpng: the size must be a whole number of pixels from 1 to 4096, not \"%s\"\n",
                     argv[2]);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* picture = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!picture) {
        std::fprintf(stderr, "svgpng: %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    int status = 0;
    if (picture->w != size || picture->h != size) {
        std::fprintf(stderr, "svgpng: %s is not square: drawn at %dx%d\n", argv[1], picture->w, picture->h);
        status = 1;
    } else if (IMG_SavePNG(picture, argv[3]) != 0) {
        std::fprintf(stderr, "svgpng: %s: %s\n", argv[3], SDL_GetError());
        status = 1;
    }
    SDL_FreeSurface(picture);
    return status;
}
