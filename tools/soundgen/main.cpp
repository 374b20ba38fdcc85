// soundgen RECIPES.json OUT_DIR: renders every sound of a recipe file to OUT_DIR/<name>.wav.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "synth.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: soundgen RECIPES.json OUT_DIR\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    // With exceptions off, unparsable text gives a discarded value instead of a throw, and a file
    // that could not be opened reads as empty and ends up there too. The checks below run in this
    // order because a const json may only be indexed by a key it holds.
    const nlohmann::json recipes = nlohmann::json::parse(in, nullptr, false);
    if (recipes.is_discarded() || !recipes.contains("sounds") || !recipes["sounds"].is_object()) {
        std::fprintf(stderr, "%s: $: expected {\"format\": 1, \"sounds\": {...}}\n", argv[1]);
        return 1;
    }
    int failures = 0;
    for (const auto& [name, recipe] : recipes["sounds"].items()) {
        std::vector<std::string> errors;
        const auto samples = soundgen::render(recipe, "$.sounds." + name, errors);
        for (const auto& e : errors) std::fprintf(stderr, "%s: %s\n", argv[1], e.c_str());
        // A recipe with errors writes no file, but the loop goes on, so one run reports the
        // problems of the whole recipe file.
        if (!errors.empty()) {
            ++failures;
            continue;
        }
        const auto bytes = soundgen::wavBytes(samples);
        const std::string out = std::string(argv[2]) + "/" + name + ".wav";
        std::ofstream file(out, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open also shows here; the stream creates no folders, so OUT_DIR must already
        // exist.
        if (!file) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", out.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
