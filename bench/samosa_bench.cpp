// The samosa stage of the real content: opening it (clone and first frame, pictures cached; it is the stage
// with the most pieces, 32 bites), one frame of logic while the child rolls the pin about on the board, and a
// drawn frame (logic and the software renderer) of each panel and of the eating view.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/game_content.h"
#include "engine/input/find_by_name.h"
#include "engine/input/input.h"
#include "engine/input/player_hands.h"
#include "engine/render/renderer.h"
#include "game/dishes/samosa_making.h"
#include "game/services/navigation_manager.h"

namespace {

using game::GameScene;

void BM_OpenSamosaStage(benchmark::State& state) {
    bench::openScreenRepeatedly(state, GameScene::D9SAMOSA);
}
BENCHMARK(BM_OpenSamosaStage)->Unit(benchmark::kMicrosecond);

void BM_SamosaRollingPinDragFrame(benchmark::State& state) {
    bench::circlePieceAfter(
        state, GameScene::D9SAMOSA,
        "drag flour onto BowlImage\ndrag waterJug onto BowlImage\npress nextDoughButton\n", "rolling pin",
        "pin_moved_px");
}
BENCHMARK(BM_SamosaRollingPinDragFrame)->Unit(benchmark::kMicrosecond);

// Panel 1 to 5 of the making view, or 6 for the eating view, shown as the stage shows it.
void BM_SamosaDrawnFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    for (int i = 0; i < 300; ++i) k.scene.frame(1.0 / 60.0);  // past the intro, which lies over everything
    k.navigation->SetGameScene(GameScene::D9SAMOSA);
    k.backend.frame(k.scene);
    auto* stage = k.scene.findFirst<game::SamosaMaking>();
    if (!stage) return state.SkipWithError("no samosa stage");
    const int shown = static_cast<int>(state.range(0));
    const engine::Ref<engine::Node> parts[] = {stage->part1, stage->part2, stage->part3, stage->part4,
                                               stage->part5};
    for (int i = 0; i < 5; ++i) {
        if (engine::Node* part = parts[i].get()) part->setActive(i + 1 == shown);
    }
    if (shown == 6) {
        stage->making->setActive(false);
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
BENCHMARK(BM_SamosaDrawnFrame)->DenseRange(1, 6)->ArgName("panel")->Unit(benchmark::kMillisecond);

}  // namespace
