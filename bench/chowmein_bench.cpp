// The chowmein stage of the real content: opening it (clone and first frame, pictures cached), one frame of
// logic while the child carries the water jug about, and one drawn frame of each panel and of the eating
// view with the software renderer (pictures cached).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/game_content.h"
#include "engine/input/find_by_name.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "game/menus/start_scene.h"
#include "game/services/navigation_manager.h"

namespace {

using game::GameScene;

// The intro lies over everything, taking the finger and the picture, until it has gone.
void pastTheIntro(bench::GameOnContent& k) {
    const int frames = static_cast<int>(std::ceil((game::StartScene::kIntroSeconds + 0.5) * 60));
    for (int i = 0; i < frames; ++i) k.scene.frame(1.0 / 60.0);
}

engine::Node* openStage(bench::GameOnContent& k) {
    k.navigation->SetGameScene(GameScene::D2CHOWMEIN);
    k.scene.frame(1.0 / 60.0);
    return k.navigation->runningScene.get();
}

void BM_OpenChowmeinStage(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    for (int i = 0; i < 3; ++i) {
        openStage(k);
        k.backend.frame(k.scene);  // pictures rasterised and cached
    }
    for (auto _ : state) openStage(k);
}
BENCHMARK(BM_OpenChowmeinStage)->Unit(benchmark::kMicrosecond);

void BM_ChowmeinDragFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    pastTheIntro(k);
    openStage(k);
    std::string why;
    engine::Node* jug = engine::findActiveByName(k.scene, "waterJug", &why);
    if (!jug) return state.SkipWithError(why.c_str());
    engine::Input& input = engine::Input::of(k.scene);
    const engine::Vec3 at = jug->position();
    const engine::Vec2 start = engine::worldToScreen(k.scene, {at.x, at.y});
    input.queuePointer(engine::PointerKind::Down, start);
    k.scene.frame(1.0 / 60.0);
    int step = 0;
    const engine::Ref<engine::Node> dragged = jug;
    for (auto _ : state) {
        // Small circles beside the pot: the jug moves every frame and touches nothing new.
        const float dx = (step % 4 < 2) ? 12.0f : -12.0f, dy = (step % 2) ? 12.0f : -12.0f;
        ++step;
        input.queuePointer(engine::PointerKind::Move, {start.x + dx, start.y + dy});
        k.scene.frame(1.0 / 60.0);
    }
    // Shows the drag was real: the jug followed the finger away from where it was picked up.
    state.counters["jug_moved_px"] = dragged ? std::abs(dragged->position().x - at.x) : -1;
}
BENCHMARK(BM_ChowmeinDragFrame)->Unit(benchmark::kMicrosecond);

// Argument: the panel shown, 1 to 4, or 5 for the eating view. Every step of the panel is left undone, so
// this is the panel as the child first sees it.
void BM_ChowmeinPanelDrawn(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    pastTheIntro(k);
    engine::Node* stage = openStage(k);
    if (!stage) return state.SkipWithError("the stage did not open");
    const int shown = static_cast<int>(state.range(0));
    for (int i = 1; i <= 4; ++i) {
        if (engine::Node* part = stage->findDescendant("part" + std::to_string(i)))
            part->setActive(i == shown);
    }
    if (shown == 5) {
        stage->findDescendant("breakfast")->setActive(false);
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
BENCHMARK(BM_ChowmeinPanelDrawn)->DenseRange(1, 5)->ArgName("panel")->Unit(benchmark::kMillisecond);

}  // namespace
