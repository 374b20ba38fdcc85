// cooking-calendar: the game's executable. Until the window and the game's content exist it runs the
// engine's headless loop on a small demo tree, and says so.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/demo.h"
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

namespace {

struct Options {
    int frames = 300;
    std::filesystem::path dataDir;
    bool help = false;
};

void usage() {
    std::puts(
        "usage: cooking-calendar [--headless] [--frames N] [--data-dir DIR]\n"
        "  --headless      run without a window (the only mode so far)\n"
        "  --frames N      frames to run at 60 per second (default 300)\n"
        "  --data-dir DIR  folder of the saved progress (default: the user's data folder)");
}

bool parse(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--headless") {
        } else if (arg == "--frames") {
            const char* v = value();
            if (!v || std::from_chars(v, v + std::strlen(v), out.frames).ec != std::errc{} || out.frames < 0) {
                std::fprintf(stderr, "cooking-calendar: --frames needs a whole number of frames\n");
                return false;
            }
        } else if (arg == "--data-dir") {
            const char* v = value();
            if (!v) {
                std::fprintf(stderr, "cooking-calendar: --data-dir needs a folder\n");
                return false;
            }
            out.dataDir = v;
        } else {
            std::fprintf(stderr, "cooking-calendar: unknown option %s (try --help)\n", argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) return 2;
    if (options.help) {
        usage();
        return 0;
    }
    engine::log::info("cooking-calendar: there is no window yet; running the headless engine loop on a small demo tree");
    const std::filesystem::path store =
        options.dataDir.empty() ? engine::PreferenceStore::defaultPath() : options.dataDir / "prefs.sqlite";
    engine::PreferenceStore prefs(store);
    const app::DemoResult result = app::runDemo(prefs, options.frames);
    std::printf(
        "demo: %d frames, %.2f s of scene time, %d nodes, counter at %d, plate at %.1f degrees, "
        "demo run number %d (kept in %s)\n",
        options.frames, result.sceneTime, result.nodes, result.counter, result.plateAngle, result.runNumber,
        store.string().c_str());
    return 0;
}
