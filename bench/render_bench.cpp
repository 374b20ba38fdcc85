// Drawing a busy screen with the software renderer at the logical 1024 x 768: 300 pictures and ten labels.
// The cached frame is what the game pays every frame. Its arguments: whether a third of the pictures are
// turned and a seventh mirrored, and the largest picture side (the smallest is 0.4 of it): 160 makes the
// pictures cover the display about five times over, 100 about twice. The first frame, which rasterises
// every picture, is for reference.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/content_root.h"
#include "engine/core/scene.h"
#include "engine/platform/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPictures = 300;
constexpr int kKinds = 12;  // distinct pictures, as a stage has (tools, ingredients, plates)

// A folder of pictures in the house style: a rounded shape with a thick dark outline and one highlight.
class ArtFolder {
public:
    ArtFolder() {
        root_ = fs::temp_directory_path() / ("render-bench-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "art");
        const char* fills[] = {"#e8483b", "#f7c548", "#f3d9a4", "#5bb348", "#7cc6f0", "#8e5ba8"};
        for (int i = 0; i < kKinds; ++i) {
            std::ofstream(root_ / "art" / ("piece" + std::to_string(i) + ".svg"))
                << "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='120' viewBox='0 0 120 120'>"
                << "<rect x='6' y='6' width='108' height='108' rx='" << 10 + i * 3 << "' fill='"
                << fills[i % 6] << "' stroke='#4a2c1a' stroke-width='6'/>"
                << "<ellipse cx='40' cy='38' rx='16' ry='10' fill='#fff6e5'/></svg>";
        }
        previous_ = engine::ContentRoot::get();
        engine::ContentRoot::set(root_);
    }
    ~ArtFolder() {
        engine::ContentRoot::set(previous_);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

private:
    fs::path root_;
    fs::path previous_;
};

// 300 pictures spread over the display, in panels as screens are built, and ten labels.
void buildScreen(engine::Scene& scene, bool turned, int largest) {
    engine::Node* cam = scene.createRoot("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<engine::Camera>();
    engine::Node* panel = nullptr;
    for (int i = 0; i < kPictures; ++i) {
        if (i % 30 == 0) panel = scene.createRoot("panel" + std::to_string(i / 30));
        engine::Node* n = panel->createChild("piece (" + std::to_string(i) + ")");
        n->localPosition = {static_cast<float>((i * 97) % 960 - 480),
                            static_cast<float>((i * 61) % 700 - 350), 0};
        const int smallest = largest * 2 / 5;
        const float size = static_cast<float>(smallest + (i * 37) % (largest - smallest));
        n->rect = engine::RectData{{size, size}, {0.5f, 0.5f}};
        if (turned && i % 3 == 0) n->rotation.z = static_cast<float>((i * 23) % 360);
        if (turned && i % 7 == 0) n->rotation.y = 180;
        n->addComponent<engine::Image>()->picture = "art/piece" + std::to_string(i % kKinds) + ".svg";
    }
    for (int i = 0; i < 10; ++i) {
        engine::Node* n = scene.createRoot("label" + std::to_string(i));
        n->localPosition = {-300.0f + 60 * i, 340, 0};
        n->rect = engine::RectData{{120, 50}, {0.5f, 0.5f}};
        n->addComponent<engine::Text>()->text = "Day " + std::to_string(i + 1);
    }
}

struct Target {
    Target()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGBA32)),
          sdl(SDL_CreateSoftwareRenderer(surface)) {}
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    ~Target() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

void BM_RenderCachedFrame(benchmark::State& state) {
    ArtFolder art;
    engine::Scene scene;
    buildScreen(scene, state.range(0) != 0, static_cast<int>(state.range(1)));
    Target target;
    engine::Renderer renderer(target.sdl);
    renderer.draw(scene);  // every picture rasterised once
    const int rasterised = renderer.pictures().rasterisations();
    for (auto _ : state) renderer.draw(scene);
    state.counters["images"] = renderer.lastFrame().images;
    state.counters["rasterised_while_timed"] = renderer.pictures().rasterisations() - rasterised;
}
BENCHMARK(BM_RenderCachedFrame)
    ->Args({0, 160})
    ->Args({1, 160})
    ->Args({0, 100})
    ->Args({1, 100})
    ->ArgNames({"turned", "largest"})
    ->Unit(benchmark::kMillisecond);

void BM_RenderFirstFrame(benchmark::State& state) {
    ArtFolder art;
    engine::Scene scene;
    buildScreen(scene, true, 160);
    Target target;
    int rasterised = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto renderer = std::make_unique<engine::Renderer>(target.sdl);
        state.ResumeTiming();
        renderer->draw(scene);
        state.PauseTiming();
        rasterised = renderer->pictures().rasterisations();
        renderer.reset();
        state.ResumeTiming();
    }
    state.counters["rasterised"] = rasterised;
}
BENCHMARK(BM_RenderFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
