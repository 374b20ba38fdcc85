// The pizza stage of the real content: opening it (clone and first frame, pictures cached), one frame of
// logic while the child rubs the rolling pin over the dough, and one drawn frame of the oven panel.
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

void BM_OpenPizzaStage(benchmark::State& state) {
    bench::openScreenRepeatedly(state, GameScene::D1PIZZA);
}
BENCHMARK(BM_OpenPizzaStage)->Unit(benchmark::kMicrosecond);

// Frames until the intro, which covers the screen and takes the finger while it shows, is over.
void pastTheIntro(bench::GameOnContent& k) {
    for (int i = 0; i < 300; ++i) k.scene.frame(1.0 / 60.0);
}

// Runs the recipe's first steps so the rolling pin lies on the board.
bool toTheRollingPin(bench::GameOnContent& k, const engine::hands::FrameStep& frame, std::string& why) {
    pastTheIntro(k);
    k.navigation->SetGameScene(GameScene::D1PIZZA);
    frame();
    return engine::hands::drag(k.scene, "flour", "BowlImage", 12, frame, &why) &&
           engine::hands::drag(k.scene, "waterJug", "BowlImage", 12, frame, &why) &&
           engine::hands::press(k.scene, "nextrollingDoughButton", frame, &why);
}

void BM_PizzaRollingFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    const engine::hands::FrameStep frame = [&] { k.scene.frame(1.0 / 60.0); };
    std::string why;
    if (!toTheRollingPin(k, frame, why)) return state.SkipWithError(why.c_str());
    engine::Node* pin = engine::findActiveByName(k.scene, "rolling pin", &why);
    if (!pin) return state.SkipWithError(why.c_str());
    engine::Input& input = engine::Input::of(k.scene);
    const engine::Vec3 at = pin->position();
    const engine::Vec2 start = engine::worldToScreen(k.scene, {at.x, at.y});
    input.queuePointer(engine::PointerKind::Down, start);
    frame();
    const engine::Ref<engine::Node> dragged = pin;
    int step = 0;
    for (auto _ : state) {
        // Small steps up and down beside the dough: the pin moves every frame and meets nothing new.
        const float dy = (step++ % 2) ? 10.0f : -10.0f;
        input.queuePointer(engine::PointerKind::Move, {start.x + 12.0f, start.y + dy});
        k.scene.frame(1.0 / 60.0);
    }
    // Shows the drag was real: the pin followed the finger.
    state.counters["pin_moved_px"] = dragged ? std::abs(dragged->position().x - at.x) : -1;
}
BENCHMARK(BM_PizzaRollingFrame)->Unit(benchmark::kMicrosecond);

// One frame of the first panel, logic and drawing (the headless backend's renderer).
void BM_PizzaDrawnFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    pastTheIntro(k);
    k.navigation->SetGameScene(GameScene::D1PIZZA);
    k.scene.frame(1.0 / 60.0);
    k.backend.frame(k.scene);  // pictures rasterised and cached
    for (auto _ : state) k.backend.frame(k.scene);
}
BENCHMARK(BM_PizzaDrawnFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
