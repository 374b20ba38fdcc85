// The pasta stage of the real content: opening it (clone and first frame, pictures cached), one frame of
// logic while the child carries the flour bag about, and a drawn frame (software renderer, pictures cached)
// of each panel and of the eating view.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game_content.h"
#include "engine/input/find_by_name.h"
#include "engine/render/renderer.h"
#include "game/services/navigation_manager.h"

namespace {

using game::GameScene;

void BM_OpenPastaStage(benchmark::State& state) {
    bench::openScreenRepeatedly(state, GameScene::D1PASTA);
}
BENCHMARK(BM_OpenPastaStage)->Unit(benchmark::kMicrosecond);

// The launch intro lies over every screen for its first seconds and takes the finger.
engine::Node* openPastTheIntro(bench::GameOnContent& k) {
    k.navigation->SetGameScene(GameScene::D1PASTA);
    for (int i = 0; i < 300; ++i) k.scene.frame(1.0 / 60.0);
    return k.navigation->runningScene.get();
}

void BM_PastaDragFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    openPastTheIntro(k);
    std::string why;
    engine::Node* flour = engine::findActiveByName(k.scene, "flour", &why);
    if (!flour) return state.SkipWithError(why.c_str());
    bench::circleHeldPiece(state, k.scene, *flour, "bag_moved_px");
}
BENCHMARK(BM_PastaDragFrame)->Unit(benchmark::kMicrosecond);

// Argument: the panel shown, 1 to 4, or 5 for the eating view; the machine's choice of kinds is shown on
// panel 3, the cooked pasta in the pot on panel 4, so those panels are drawn about as full as they get.
void BM_PastaDrawnFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    engine::Node* stage = openPastTheIntro(k);
    if (!stage) return state.SkipWithError("the stage did not open");
    const int shown = static_cast<int>(state.range(0));
    for (int i = 1; i <= 4; ++i) {
        if (engine::Node* part = stage->findDescendant("part" + std::to_string(i)))
            part->setActive(i == shown);
    }
    for (const char* more : {"grid", "cooked (1)"}) {
        if (engine::Node* n = stage->findDescendant(more)) n->setActive(true);
    }
    if (shown == 5) {
        stage->findDescendant("making")->setActive(false);
        stage->findDescendant("eating")->setActive(true);
    }
    k.scene.frame(1.0 / 60.0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        engine::Renderer renderer(sdl);
        renderer.draw(k.scene);  // every picture rasterised once
        for (auto _ : state) renderer.draw(k.scene);
        state.counters["images"] = renderer.lastFrame().images;
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_PastaDrawnFrame)->DenseRange(1, 5)->ArgName("panel")->Unit(benchmark::kMillisecond);

}  // namespace
