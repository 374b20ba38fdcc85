// The kabab stage of the real content: opening it (clone and first frame, pictures cached), one frame of
// logic while the child holds a vegetable over the counter beside the skewer, and a drawn frame of each panel
// and of the eating view.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "bench/game_content.h"
#include "engine/input/find_by_name.h"
#include "engine/input/player_hands.h"
#include "game/services/navigation_manager.h"

namespace {

using game::GameScene;

// The intro lies over everything for its first seconds and would take the finger.
constexpr int kIntroFrames = 300;

void BM_OpenKababStage(benchmark::State& state) {
    bench::openScreenRepeatedly(state, GameScene::D4KABAB);
}
BENCHMARK(BM_OpenKababStage)->Unit(benchmark::kMicrosecond);

// The recipe up to the skewer with the mince on it and the vegetables out.
bool toTheVegetables(bench::GameOnContent& k, const engine::hands::FrameStep& frame, std::string& why) {
    k.navigation->SetGameScene(GameScene::D4KABAB);
    for (int i = 0; i < kIntroFrames; ++i) frame();
    if (!engine::hands::press(k.scene, "powerButton", frame, &why)) return false;
    for (int i = 0; i < 4 * 60; ++i) frame();  // the mincer runs its 3 s
    return engine::hands::drag(k.scene, "mincebowl", "BowlImage", 8, frame, &why) &&
           engine::hands::press(k.scene, "nextIngredientButton", frame, &why) &&
           engine::hands::drag(k.scene, "plate (1)", "BowlImage", 8, frame, &why) &&
           engine::hands::drag(k.scene, "plate (2)", "BowlImage", 8, frame, &why) &&
           engine::hands::drag(k.scene, "whisk", "BowlImage", 8, frame, &why) &&
           engine::hands::press(k.scene, "nextStoveButton", frame, &why) &&
           engine::hands::drag(k.scene, "spoon", "dough(1)", 8, frame, &why);
}

void BM_KababDragFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    const engine::hands::FrameStep frame = [&] { k.scene.frame(1.0 / 60.0); };
    std::string why;
    if (!toTheVegetables(k, frame, why)) return state.SkipWithError(why.c_str());
    engine::Node* tomato = engine::findActiveByName(k.scene, "tomato", &why);
    if (!tomato) return state.SkipWithError(why.c_str());
    bench::circleHeldPiece(state, k.scene, *tomato, "tomato_moved_px");
}
BENCHMARK(BM_KababDragFrame)->Unit(benchmark::kMicrosecond);

// Arg 1 to 4: that panel shown with everything it starts with; 5: the eating view.
void BM_KababDrawnFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    k.navigation->SetGameScene(GameScene::D4KABAB);
    k.scene.frame(1.0 / 60.0);
    const int shown = static_cast<int>(state.range(0));
    std::string why;
    engine::Node* making = engine::findActiveByName(k.scene, "breakfast", &why);
    if (!making) return state.SkipWithError(why.c_str());
    std::array<engine::Node*, 4> panels{};
    for (int i = 0; i < 4; ++i) {
        panels[i] = making->findChild("part" + std::to_string(i + 1));
        if (!panels[i]) return state.SkipWithError("a panel of the stage is missing");
    }
    engine::Node* eating = making->parent() ? making->parent()->findChild("eating") : nullptr;
    if (!eating) return state.SkipWithError("the stage's eating view is missing");
    // Switched by hand: the benchmark measures drawing, not the steps that lead there.
    for (int i = 0; i < 4; ++i) panels[i]->setActive(i + 1 == shown);
    making->setActive(shown <= 4);
    eating->setActive(shown == 5);
    for (int i = 0; i < 3; ++i) k.backend.frame(k.scene);  // pictures cached
    for (auto _ : state) k.backend.frame(k.scene);
}
BENCHMARK(BM_KababDrawnFrame)->DenseRange(1, 5)->ArgName("panel")->Unit(benchmark::kMillisecond);

}  // namespace
