// Preloaded (LD_PRELOAD) into sanitizer runs: dlclose() leaves every library mapped until the process ends.
// SDL_Quit unloads the GL driver a window's renderer brought in, and once a library is unmapped
// LeakSanitizer sees neither the blocks its globals point to (so they look leaked) nor its name (so no
// suppression can match them). Not part of the game.
extern "C" int dlclose(void* /*handle*/) {
    return 0;
}
