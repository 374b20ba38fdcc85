// The mooncake stage of the real content: opening it (clone and first frame, pictures cached), one frame of
// logic while the child carries the peas bowl about above the juicer, and a drawn frame (logic and the
// software renderer) of each panel and of the eating view.
#include <benchmark/benchmark.h>

#include "bench/game_content.h"
#include "engine/input/find_by_name.h"
#include "engine/input/player_hands.h"
#include "engine/render/renderer.h"
#include "game/dishes/moon_cake_making.h"
#include "game/services/navigation_manager.h"

namespace {

using game::GameScene;

void BM_OpenMooncakeStage(benchmark::State& state) {
    bench::openScreenRepeatedly(state, GameScene::D6MOONCAKE);
}
BENCHMARK(BM_OpenMooncakeStage)->Unit(benchmark::kMicrosecond);

void BM_MooncakeBowlDragFrame(benchmark::State& state) {
    bench::circlePieceAfter(
        state, GameScene::D6MOONCAKE,
        "drag flour onto BowlImage\ndrag waterJug onto BowlImage\npress nextJuicerButton\n", "peas",
        "bowl_moved_px");
}
BENCHMARK(BM_MooncakeBowlDragFrame)->Unit(benchmark::kMicrosecond);

// Panel 1 to 5 of the making view, or 6 for the eating view, shown as the stage shows it (panels 3 and 4
// with the peas filling in them, as the juicer would have left it).
void BM_MooncakeDrawnFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    for (int i = 0; i < 300; ++i) k.scene.frame(1.0 / 60.0);  // past the intro, which lies over everything
    k.navigation->SetGameScene(GameScene::D6MOONCAKE);
    k.backend.frame(k.scene);
    auto* stage = k.scene.findFirst<game::moonCakeMaking>();
    if (!stage) return state.SkipWithError("no mooncake stage");
    const int shown = static_cast<int>(state.range(0));
    const engine::Ref<engine::Node> parts[] = {stage->part1, stage->part2, stage->part3, stage->part4,
                                               stage->part5};
    for (int i = 0; i < 5; ++i) {
        if (engine::Node* part = parts[i].get()) part->setActive(i + 1 == shown);
    }
    for (engine::Node* filling : {stage->readypeasSlush.get(), stage->peasball.get()}) {
        if (filling) filling->setActive(true);
    }
    if (shown == 6) {
        stage->breakfast->setActive(false);
        stage->eating->setActive(true);
    }
    for (int i = 0; i < 3; ++i) k.backend.frame(k.scene);  // pictures rasterised and cached
    engine::Renderer* renderer = k.backend.renderer();
    const int rasterised = renderer ? renderer->pictures().rasterisations() : 0;
    for (auto _ : state) k.backend.frame(k.scene);
    if (renderer) {
        state.counters["images"] = renderer->lastFrame().images;
        state.counters["rasterised_while_timed"] = renderer->pictures().rasterisations() - rasterised;
    }
}
BENCHMARK(BM_MooncakeDrawnFrame)->DenseRange(1, 6)->ArgName("panel")->Unit(benchmark::kMillisecond);

}  // namespace
