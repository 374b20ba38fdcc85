// cooking-calendar: the game's executable.
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"
#include "engine/render/pixel_memory.h"

int main(int argc, char** argv) {
    engine::usePixelMemoryForSdl();  // before anything asks SDL for memory
#if defined(__GLIBC__)
    // Pictures' pixels (up to a few megabytes each) go back to the system when a screen's textures are
    // freed. Left to itself glibc raises this threshold after the first such free and keeps later ones in
    // its heap, which then only grows: 4 MB more at the peak of a stage.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    const app::ParsedOptions parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    for (const auto& e : parsed.errors) std::fprintf(stderr, "cooking-calendar: %s\n", e.c_str());
    if (!parsed.errors.empty()) {
        std::fputs(app::usageText(), stderr);
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::usageText(), stdout);
        return 0;
    }
    return app::run(parsed.options);
}
