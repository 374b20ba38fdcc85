// The biryani stage of the real content: opening it (clone and first frame, pictures cached), one frame of
// logic while the child drags the carrot around, and a drawn frame of each panel and of the eating view.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "bench/game_content.h"
#include "engine/input/find_by_name.h"
#include "engine/input/input.h"
#include "game/services/navigation_manager.h"

namespace {

using game::GameScene;

void BM_OpenBiryaniStage(benchmark::State& state) {
    bench::openScreenRepeatedly(state, GameScene::D4BIRYANI);
}
BENCHMARK(BM_OpenBiryaniStage)->Unit(benchmark::kMicrosecond);

void BM_BiryaniDragFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    k.navigation->SetGameScene(GameScene::D4BIRYANI);
    // The intro lies over everything for its first seconds and would take the finger.
    for (int i = 0; i < 300; ++i) k.scene.frame(1.0 / 60.0);
    std::string why;
    engine::Node* carrot = engine::findActiveByName(k.scene, "carrot (1)", &why);
    if (!carrot) return state.SkipWithError(why.c_str());
    bench::circleHeldPiece(state, k.scene, *carrot, "carrot_moved_px");
}
BENCHMARK(BM_BiryaniDragFrame)->Unit(benchmark::kMicrosecond);

// Arg 1 to 3: that panel shown with everything it starts with; 4: the eating view.
void BM_BiryaniDrawnFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    k.navigation->SetGameScene(GameScene::D4BIRYANI);
    k.scene.frame(1.0 / 60.0);
    const int shown = static_cast<int>(state.range(0));
    std::string why;
    engine::Node* views[2] = {engine::findActiveByName(k.scene, "breakfast", &why), nullptr};
    if (!views[0]) return state.SkipWithError(why.c_str());
    std::array<engine::Node*, 3> panels{};
    for (int i = 0; i < 3; ++i) panels[i] = views[0]->findChild("part" + std::to_string(i + 1));
    views[1] = views[0]->parent() ? views[0]->parent()->findChild("eating") : nullptr;
    if (!panels[0] || !panels[1] || !panels[2] || !views[1])
        return state.SkipWithError("the stage's views are missing");
    // Switched by hand: the benchmark measures drawing, not the steps that lead there.
    for (int i = 0; i < 3; ++i) panels[i]->setActive(i + 1 == shown);
    views[0]->setActive(shown <= 3);
    views[1]->setActive(shown == 4);
    for (int i = 0; i < 3; ++i) k.backend.frame(k.scene);  // pictures cached
    for (auto _ : state) k.backend.frame(k.scene);
}
BENCHMARK(BM_BiryaniDrawnFrame)->DenseRange(1, 4)->ArgName("panel")->Unit(benchmark::kMillisecond);

}  // namespace
