// The Chinese salad stage of the real content: opening it (clone and first frame, pictures cached), one frame
// of logic while the child drags the carrot around, and a drawn frame of each panel and of the eating view.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "bench/game_content.h"
#include "engine/input/find_by_name.h"
#include "engine/input/input.h"
#include "game/services/navigation_manager.h"

namespace {

using game::GameScene;

void BM_OpenChineseSaladStage(benchmark::State& state) {
    bench::openScreenRepeatedly(state, GameScene::D7CHINESESALAD);
}
BENCHMARK(BM_OpenChineseSaladStage)->Unit(benchmark::kMicrosecond);

void BM_ChineseSaladDragFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    k.navigation->SetGameScene(GameScene::D7CHINESESALAD);
    // The intro lies over everything for its first seconds and would take the finger.
    for (int i = 0; i < 300; ++i) k.scene.frame(1.0 / 60.0);
    std::string why;
    engine::Node* carrot = engine::findActiveByName(k.scene, "carrot (1)", &why);
    if (!carrot) return state.SkipWithError(why.c_str());
    bench::circleHeldPiece(state, k.scene, *carrot, "carrot_moved_px");
}
BENCHMARK(BM_ChineseSaladDragFrame)->Unit(benchmark::kMicrosecond);

// Arg 1 or 2: that panel; 3: the eating view. The second panel is drawn as full as it gets: the dressed
// salad in the big bowl and the server beside the plate.
void BM_ChineseSaladDrawnFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    k.navigation->SetGameScene(GameScene::D7CHINESESALAD);
    k.scene.frame(1.0 / 60.0);
    const int shown = static_cast<int>(state.range(0));
    std::string why;
    engine::Node* making = engine::findActiveByName(k.scene, "breakfast", &why);
    if (!making) return state.SkipWithError(why.c_str());
    std::array<engine::Node*, 2> panels{making->findChild("part1"), making->findChild("part2")};
    engine::Node* eating = making->parent() ? making->parent()->findChild("eating") : nullptr;
    if (!panels[0] || !panels[1] || !eating) return state.SkipWithError("the stage's views are missing");
    // Switched by hand: the benchmark measures drawing, not the steps that lead there.
    for (int i = 0; i < 2; ++i) panels[i]->setActive(i + 1 == shown);
    making->setActive(shown <= 2);
    eating->setActive(shown == 3);
    if (shown == 2) {
        for (const char* name :
             {"vegInSaladBowl", "soyInSaladBowl", "sesameInSaladBowl", "tossedSalad", "serving"}) {
            if (engine::Node* n = panels[1]->findDescendant(name)) n->setActive(true);
        }
    }
    for (int i = 0; i < 3; ++i) k.backend.frame(k.scene);  // pictures cached
    for (auto _ : state) k.backend.frame(k.scene);
}
BENCHMARK(BM_ChineseSaladDrawnFrame)->DenseRange(1, 3)->ArgName("panel")->Unit(benchmark::kMillisecond);

}  // namespace
