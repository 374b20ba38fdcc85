// The dumplings stage of the real content: opening it (clone and first frame, pictures cached), one frame of
// logic while the child drags the flour bag around, and a drawn frame of each panel and of the eating view.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>

#include "bench/game_content.h"
#include "engine/input/find_by_name.h"
#include "engine/input/input.h"
#include "game/services/navigation_manager.h"

namespace {

using game::GameScene;

// The launch intro lies over every screen for its first seconds and takes the finger; past it, the stage
// is what the child sees and touches.
void settle(bench::GameOnContent& k) {
    for (int i = 0; i < 300; ++i) k.scene.frame(1.0 / 60.0);
}

// The first node named `name` at or below `from`, active or not.
engine::Node* findBelow(engine::Node& from, const std::string& name) {
    if (from.name() == name) return &from;
    for (int i = 0; i < from.childCount(); ++i) {
        if (engine::Node* n = findBelow(*from.child(i), name)) return n;
    }
    return nullptr;
}

void BM_OpenDumplingsStage(benchmark::State& state) {
    bench::openScreenRepeatedly(state, GameScene::D3DUMPLING);
}
BENCHMARK(BM_OpenDumplingsStage)->Unit(benchmark::kMicrosecond);

void BM_DumplingsDragFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    k.navigation->SetGameScene(GameScene::D3DUMPLING);
    settle(k);
    std::string why;
    engine::Node* flour = engine::findActiveByName(k.scene, "flour", &why);
    if (!flour) return state.SkipWithError(why.c_str());
    engine::Input& input = engine::Input::of(k.scene);
    const engine::Vec3 at = flour->position();
    const engine::Vec2 start = engine::worldToScreen(k.scene, {at.x, at.y});
    input.queuePointer(engine::PointerKind::Down, start);
    k.scene.frame(1.0 / 60.0);
    int step = 0;
    const engine::Ref<engine::Node> dragged = flour;
    for (auto _ : state) {
        // Small circles above the board: the bag moves every frame and touches nothing new.
        const float dx = (step % 4 < 2) ? 12.0f : -12.0f, dy = (step % 2) ? 12.0f : -12.0f;
        ++step;
        input.queuePointer(engine::PointerKind::Move, {start.x + dx, start.y + dy});
        k.scene.frame(1.0 / 60.0);
    }
    // Shows the drag was real: the bag followed the finger away from where it was picked up.
    state.counters["bag_moved_px"] = dragged ? std::abs(dragged->position().x - at.x) : -1;
}
BENCHMARK(BM_DumplingsDragFrame)->Unit(benchmark::kMicrosecond);

// Argument: the panel shown, 1 to 3, or 4 for the eating view. A few later steps are switched on too (the
// flour, the rolled sheet, the filling, a folded dumpling, the closed steamer and its clock), so a panel is
// drawn about as full as it gets.
void BM_DumplingsDrawnFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    k.navigation->SetGameScene(GameScene::D3DUMPLING);
    settle(k);
    std::string why;
    engine::Node* making = engine::findActiveByName(k.scene, "breakfast", &why);
    if (!making) return state.SkipWithError(why.c_str());
    const auto panel = static_cast<int>(state.range(0));
    for (int i = 1; i <= 3; ++i) {
        if (engine::Node* part = making->findChild("part" + std::to_string(i))) part->setActive(i == panel);
    }
    if (panel == 4) {
        making->setActive(false);
        if (engine::Node* eating = making->parent()->findChild("eating")) eating->setActive(true);
    }
    constexpr std::array<const char*, 8> kShown = {"flourPile",    "doughSheet",   "fillingReady",
                                                   "dumpling (3)", "cookingView",  "closedSteamer",
                                                   "clock",        "machineButton"};
    for (const char* name : kShown) {
        if (engine::Node* n = findBelow(*making->parent(), name)) n->setActive(true);
    }
    for (int i = 0; i < 3; ++i) k.backend.frame(k.scene);  // pictures rasterised and cached
    for (auto _ : state) k.backend.frame(k.scene);
}
BENCHMARK(BM_DumplingsDrawnFrame)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
