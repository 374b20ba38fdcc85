// The fruit pudding stage of the real content: opening it (clone and first frame, pictures cached), one frame
// of logic while the child drags a fruit over the shelf, and one drawn frame of the making view and of the
// eating view with the glazed skewer on the plate.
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

// The intro lies over every screen for its first seconds and takes the finger; wait it out.
constexpr int kIntroFrames = 5 * 60;

void BM_OpenFruitPuddingStage(benchmark::State& state) {
    bench::openScreenRepeatedly(state, GameScene::D3STEAKPUDDING);
}
BENCHMARK(BM_OpenFruitPuddingStage)->Unit(benchmark::kMicrosecond);

void BM_FruitPuddingDragFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    k.navigation->SetGameScene(GameScene::D3STEAKPUDDING);
    for (int i = 0; i < kIntroFrames; ++i) k.scene.frame(1.0 / 60.0);
    std::string why;
    engine::Node* cherry = engine::findActiveByName(k.scene, "cherry", &why);
    if (!cherry) return state.SkipWithError(why.c_str());
    engine::Input& input = engine::Input::of(k.scene);
    const engine::Vec3 at = cherry->position();
    const engine::Vec2 start = engine::worldToScreen(k.scene, {at.x, at.y});
    input.queuePointer(engine::PointerKind::Down, start);
    k.scene.frame(1.0 / 60.0);
    int step = 0;
    const engine::Ref<engine::Node> dragged = cherry;
    for (auto _ : state) {
        // Small circles over its own place on the shelf: it moves every frame and reaches no ring.
        const float dx = (step % 4 < 2) ? 12.0f : -12.0f, dy = (step % 2) ? 12.0f : -12.0f;
        ++step;
        input.queuePointer(engine::PointerKind::Move, {start.x + dx, start.y + dy});
        k.scene.frame(1.0 / 60.0);
    }
    state.counters["cherry_moved_px"] = dragged ? std::abs(dragged->position().x - at.x) : -1;
}
BENCHMARK(BM_FruitPuddingDragFrame)->Unit(benchmark::kMicrosecond);

// Argument 0: the making view as it opens; 1: the eating view with four glazed pieces on the skewer.
void BM_FruitPuddingDrawnFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    k.navigation->SetGameScene(GameScene::D3STEAKPUDDING);
    const engine::hands::FrameStep frame = [&] { k.scene.frame(1.0 / 60.0); };
    for (int i = 0; i < kIntroFrames; ++i) frame();
    std::string why;
    if (state.range(0) == 1) {
        bool ok = engine::hands::drag(k.scene, "cherry", "1stcollider", 8, frame, &why) &&
                  engine::hands::drag(k.scene, "orange", "2ndcollider", 8, frame, &why) &&
                  engine::hands::drag(k.scene, "kiwi", "3rdcollider", 8, frame, &why) &&
                  engine::hands::drag(k.scene, "grapes", "4thcollider", 8, frame, &why) &&
                  engine::hands::press(k.scene, "nexthoneyButton", frame, &why);
        for (int i = 0; ok && i < 9 * 60; ++i) frame();  // the honey sequence runs its 8 s
        ok = ok && engine::hands::press(k.scene, "nextButton", frame, &why);
        if (!ok) return state.SkipWithError(why.c_str());
    }
    for (int i = 0; i < 3; ++i) k.backend.frame(k.scene);  // pictures rasterised and cached
    for (auto _ : state) k.backend.frame(k.scene);
}
BENCHMARK(BM_FruitPuddingDrawnFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
