// The floor a start-up is measured against: the least an SDL2 program does to show one frame. It makes a
// software renderer over a 1024 x 768 surface (as the headless game does) or, with --window, a window and
// its renderer (as the windowed game does), clears, presents once, says so on stderr as the game does
// ("first frame shown") and quits.
#include <SDL.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool window = argc > 1 && std::strcmp(argv[1], "--window") == 0;
    if (!window) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) return 1;
        SDL_SetRenderDrawColor(renderer, 0xfb, 0xf3, 0xe4, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        std::fputs("floor: first frame shown\n", stderr);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        return 0;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768, 0);
    SDL_Renderer* renderer = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0xfb, 0xf3, 0xe4, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::fputs("floor: first frame shown\n", stderr);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
