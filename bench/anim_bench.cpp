// Costs of the animation module per frame: many players on a shared clip, a particle burst from clone to
// clean-up, and reading a clip file's text.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/particle_burst.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace {

// An oven light as the game would write it: the light slides and pulses, the lamp picture blinks, the
// steam comes and goes.
constexpr const char* kClip = R"({"format": 1, "length": 2, "loop": true, "tracks": [
    {"path": "door/light", "property": "position", "keys": [
        {"t": 0, "v": [0, 0]}, {"t": 0.5, "v": [40, 0]}, {"t": 1, "v": [40, 20]}, {"t": 2, "v": [0, 0]}]},
    {"path": "door/light", "property": "scale",
     "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 1.2}, {"t": 2, "v": 1}]},
    {"path": "door/light", "property": "picture", "keys": [
        {"t": 0, "v": "art/oven_off.svg"}, {"t": 0.5, "v": "art/oven_on.svg"},
        {"t": 1.5, "v": "art/oven_off.svg"}]},
    {"path": "steam", "property": "active", "keys": [{"t": 0, "v": false}, {"t": 1, "v": true}]}]})";

// A content folder for the run, removed afterwards.
struct BenchContent {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("anim-bench-" + std::to_string(::getpid()));
    std::filesystem::path previous = engine::ContentRoot::get();
    engine::LogCapture quiet;
    BenchContent() {
        std::filesystem::create_directories(folder / "anim");
        std::ofstream(folder / "anim/oven_light.json") << kClip;
        engine::ContentRoot::set(folder);
    }
    ~BenchContent() {
        engine::ContentRoot::set(previous);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

void PlayersFrame(benchmark::State& state) {
    BenchContent content;
    engine::Scene scene;
    for (int i = 0; i < state.range(0); ++i) {
        auto oven = std::make_unique<engine::Node>("oven");
        oven->createChild("door")->createChild("light")->addComponent<engine::Image>();
        oven->createChild("steam");
        oven->addComponent<engine::AnimationPlayer>()->clip = "anim/oven_light.json";
        scene.addRoot(std::move(oven));
    }
    scene.frame(1.0 / 60);
    for (auto _ : state) scene.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PlayersFrame)->Arg(10)->Arg(100)->Arg(1000);

// From the clone to its own destruction: 0.8 s of 60 frames a second.
void ParticleBurstLife(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Scene scene;
    auto templ = std::make_unique<engine::Node>("sparkle");
    templ->addComponent<engine::ParticleBurst>()->count = static_cast<int>(state.range(0));
    const engine::Node* sparkle = scene.templates().add(std::move(templ));
    for (auto _ : state) {
        scene.instantiate(sparkle)->setPosition({100, 50, 0});
        for (int frame = 0; frame < 49; ++frame) scene.frame(1.0 / 60);
    }
    if (scene.findRoot("sparkle")) state.SkipWithError("the burst outlived its lifetime");
}
BENCHMARK(ParticleBurstLife)->Arg(12)->Arg(100)->Unit(benchmark::kMicrosecond);

void ParseClip(benchmark::State& state) {
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(engine::parseClip(kClip, &error));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::string_view(kClip).size()));
}
BENCHMARK(ParseClip);

}  // namespace
