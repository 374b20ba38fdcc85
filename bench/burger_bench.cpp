// The burger stage of the real content: opening it (clone and first frame, pictures cached) and one frame of
// logic while the child drags the mince bowl around.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/game_content.h"
#include "engine/input/find_by_name.h"
#include "engine/input/input.h"
#include "engine/input/player_hands.h"
#include "game/services/navigation_manager.h"

namespace {

using game::GameScene;

void BM_OpenBurgerStage(benchmark::State& state) {
    bench::openScreenRepeatedly(state, GameScene::D3BURGER);
}
BENCHMARK(BM_OpenBurgerStage)->Unit(benchmark::kMicrosecond);

void BM_BurgerDragFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    k.navigation->SetGameScene(GameScene::D3BURGER);
    const engine::hands::FrameStep frame = [&] { k.scene.frame(1.0 / 60.0); };
    std::string why;
    engine::hands::press(k.scene, "powerButton", frame, &why);
    for (int i = 0; i < 240; ++i) frame();  // the mincer fills the bowl
    engine::Node* bowl = engine::findActiveByName(k.scene, "mincebowl", &why);
    if (!bowl) return state.SkipWithError(why.c_str());
    engine::Input& input = engine::Input::of(k.scene);
    const engine::Vec3 at = bowl->position();
    const engine::Vec2 start = engine::worldToScreen(k.scene, {at.x, at.y});
    input.queuePointer(engine::PointerKind::Down, start);
    frame();
    int step = 0;
    const engine::Ref<engine::Node> dragged = bowl;
    for (auto _ : state) {
        // Small circles around where the bowl was picked up: it moves every frame and touches nothing new.
        const float dx = (step % 4 < 2) ? 12.0f : -12.0f, dy = (step % 2) ? 12.0f : -12.0f;
        ++step;
        input.queuePointer(engine::PointerKind::Move, {start.x + dx, start.y + dy});
        k.scene.frame(1.0 / 60.0);
    }
    // Shows the drag was real: the bowl followed the finger away from where it was picked up.
    state.counters["bowl_moved_px"] = dragged ? std::abs(dragged->position().x - at.x) : -1;
}
BENCHMARK(BM_BurgerDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
