// The spring roll stage of the real content, the longest chain of panels: opening it (clone and first frame,
// pictures cached), one frame of logic while the child rolls the pin around, and a drawn frame of each panel.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/game_content.h"
#include "engine/input/find_by_name.h"
#include "engine/input/input.h"
#include "engine/input/player_hands.h"
#include "game/services/navigation_manager.h"

namespace {

using game::GameScene;

void BM_OpenSpringRollStage(benchmark::State& state) {
    bench::openScreenRepeatedly(state, GameScene::D2SPRINGROLLS);
}
BENCHMARK(BM_OpenSpringRollStage)->Unit(benchmark::kMicrosecond);

void BM_SpringRollDragFrame(benchmark::State& state) {
    bench::circlePieceAfter(state, GameScene::D2SPRINGROLLS,
                            "drag flour onto BowlImage\ndrag waterJug onto BowlImage\ndrag whisk onto "
                            "BowlImage\npress nextrollingDoughButton\n",
                            "rolling pin", "pin_moved_px");
}
BENCHMARK(BM_SpringRollDragFrame)->Unit(benchmark::kMicrosecond);

// One frame, logic and drawing with the headless (software) renderer, with panel N shown as it opens.
void BM_SpringRollPanelDrawnFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    k.navigation->SetGameScene(GameScene::D2SPRINGROLLS);
    k.backend.frame(k.scene);
    std::string why;
    engine::Node* first = engine::findActiveByName(k.scene, "part1", &why);
    if (!first) return state.SkipWithError(why.c_str());
    engine::Node* panels = first->parent();
    engine::Node* shown = panels ? panels->findChild("part" + std::to_string(state.range(0))) : nullptr;
    if (!shown) return state.SkipWithError("no such panel");
    first->setActive(false);
    shown->setActive(true);
    for (int i = 0; i < 3; ++i) k.backend.frame(k.scene);  // pictures rasterised and cached
    for (auto _ : state) k.backend.frame(k.scene);
}
BENCHMARK(BM_SpringRollPanelDrawnFrame)->DenseRange(1, 8)->Unit(benchmark::kMicrosecond);

}  // namespace
