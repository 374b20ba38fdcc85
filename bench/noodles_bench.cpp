// The noodles stage of the real content: opening it (clone and first frame, pictures cached), one frame of
// logic while the child drags the flour bag around, and a drawn frame of each panel and of the eating view.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "bench/game_content.h"
#include "engine/input/find_by_name.h"
#include "game/services/navigation_manager.h"

namespace {

using game::GameScene;

void BM_OpenNoodlesStage(benchmark::State& state) {
    bench::openScreenRepeatedly(state, GameScene::D15NOODLES);
}
BENCHMARK(BM_OpenNoodlesStage)->Unit(benchmark::kMicrosecond);

void BM_NoodlesDragFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    k.navigation->SetGameScene(GameScene::D15NOODLES);
    // The intro lies over everything for its first seconds and would take the finger.
    for (int i = 0; i < 300; ++i) k.scene.frame(1.0 / 60.0);
    std::string why;
    engine::Node* flour = engine::findActiveByName(k.scene, "flour", &why);
    if (!flour) return state.SkipWithError(why.c_str());
    bench::circleHeldPiece(state, k.scene, *flour, "bag_moved_px");
}
BENCHMARK(BM_NoodlesDragFrame)->Unit(benchmark::kMicrosecond);

// Arg 1 to 3: that panel shown with everything it starts with; 4: the eating view.
void BM_NoodlesDrawnFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    k.navigation->SetGameScene(GameScene::D15NOODLES);
    k.scene.frame(1.0 / 60.0);
    const int shown = static_cast<int>(state.range(0));
    std::string why;
    engine::Node* making = engine::findActiveByName(k.scene, "breakfast", &why);
    if (!making) return state.SkipWithError(why.c_str());
    std::array<engine::Node*, 3> panels{};
    for (int i = 0; i < 3; ++i) panels[i] = making->findChild("part" + std::to_string(i + 1));
    engine::Node* eating = making->parent() ? making->parent()->findChild("eating") : nullptr;
    if (!panels[0] || !panels[1] || !panels[2] || !eating)
        return state.SkipWithError("the stage's views are missing");
    // Switched by hand: the benchmark measures drawing, not the steps that lead there.
    for (int i = 0; i < 3; ++i) panels[i]->setActive(i + 1 == shown);
    making->setActive(shown <= 3);
    eating->setActive(shown == 4);
    for (int i = 0; i < 3; ++i) k.backend.frame(k.scene);  // pictures cached
    for (auto _ : state) k.backend.frame(k.scene);
}
BENCHMARK(BM_NoodlesDrawnFrame)->DenseRange(1, 4)->ArgName("panel")->Unit(benchmark::kMillisecond);

}  // namespace
