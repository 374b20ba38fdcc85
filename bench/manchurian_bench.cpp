// The manchurian stage of the real content: opening it (clone and first frame, pictures cached), one frame of
// logic while the child carries a finished ball about over the tray of portions, and a drawn frame of each
// panel and of the eating view.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game_content.h"
#include "engine/input/find_by_name.h"
#include "engine/input/player_hands.h"
#include "game/services/navigation_manager.h"

namespace {

using game::GameScene;

void BM_OpenManchurianStage(benchmark::State& state) {
    bench::openScreenRepeatedly(state, GameScene::D12MANCHURIAN);
}
BENCHMARK(BM_OpenManchurianStage)->Unit(benchmark::kMicrosecond);

// The ball panel holds the most pieces at once: five portions, each with its five shapes, and the plate.
void BM_ManchurianBallDragFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    k.navigation->SetGameScene(GameScene::D12MANCHURIAN);
    const engine::hands::FrameStep frame = [&] { k.scene.frame(1.0 / 60.0); };
    std::string why;
    for (int i = 0; i < 300; ++i) frame();  // the intro, which covers the screen at launch, goes
    // Straight to the ball panel, as its step buttons would bring it; the mixture is tipped out and one
    // portion patted round.
    engine::Node* first = engine::findActiveByName(k.scene, "part1", &why);
    engine::Node* balls = first && first->parent() ? first->parent()->findChild("part3") : nullptr;
    if (!balls) return state.SkipWithError("no ball panel");
    first->setActive(false);
    balls->setActive(true);
    frame();
    if (!engine::hands::drag(k.scene, "woodmixture", "wood", 12, frame, &why))
        return state.SkipWithError(why.c_str());
    for (const char* tap : {"mixture", "mixture (1)", "mixture (2)", "mixture (3)"}) {
        if (!engine::hands::press(k.scene, tap, frame, &why)) return state.SkipWithError(why.c_str());
    }
    engine::Node* ball = engine::findActiveByName(k.scene, "manchurianball", &why);
    if (!ball) return state.SkipWithError(why.c_str());
    bench::circleHeldPiece(state, k.scene, *ball, "ball_moved_px");
}
BENCHMARK(BM_ManchurianBallDragFrame)->Unit(benchmark::kMicrosecond);

// One frame, logic and drawing with the headless (software) renderer, with panel N shown as it opens; 7 is
// the eating view.
void BM_ManchurianPanelDrawnFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    k.navigation->SetGameScene(GameScene::D12MANCHURIAN);
    k.backend.frame(k.scene);
    std::string why;
    engine::Node* first = engine::findActiveByName(k.scene, "part1", &why);
    if (!first) return state.SkipWithError(why.c_str());
    engine::Node* panels = first->parent();
    const int n = static_cast<int>(state.range(0));
    if (n == 7) {
        engine::Node* stage = panels ? panels->parent() : nullptr;
        engine::Node* eating = stage ? stage->findChild("eating") : nullptr;
        if (!eating) return state.SkipWithError("no eating view");
        panels->setActive(false);
        eating->setActive(true);
    } else {
        engine::Node* shown = panels ? panels->findChild("part" + std::to_string(n)) : nullptr;
        if (!shown) return state.SkipWithError("no such panel");
        first->setActive(false);
        shown->setActive(true);
    }
    for (int i = 0; i < 3; ++i) k.backend.frame(k.scene);  // pictures rasterised and cached
    for (auto _ : state) k.backend.frame(k.scene);
}
BENCHMARK(BM_ManchurianPanelDrawnFrame)->DenseRange(1, 7)->Unit(benchmark::kMicrosecond);

}  // namespace
