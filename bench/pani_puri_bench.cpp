// The pani puri stage of the real content: opening it (clone and first frame, pictures cached), one frame of
// logic while the child rolls the dough (the pin crosses the dough every other frame, so contacts start and
// the rule table runs), and a drawn frame of each panel and of the eating view with the software renderer.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game_content.h"
#include "engine/input/find_by_name.h"
#include "engine/input/input.h"
#include "engine/input/player_hands.h"
#include "game/cooking/applicator_listener.h"
#include "game/dishes/pani_puri_making.h"
#include "game/services/navigation_manager.h"

namespace {

using game::GameScene;

void BM_OpenPaniPuriStage(benchmark::State& state) {
    bench::openScreenRepeatedly(state, GameScene::D5PANIPURI);
}
BENCHMARK(BM_OpenPaniPuriStage)->Unit(benchmark::kMicrosecond);

void BM_PaniPuriRollingFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    const engine::hands::FrameStep frame = [&] { k.scene.frame(1.0 / 60.0); };
    // The intro over the main menu takes the first touch until it has played, as it has long before a child
    // reaches a stage.
    for (int i = 0; i < 300; ++i) frame();
    k.navigation->SetGameScene(GameScene::D5PANIPURI);
    frame();
    std::string why;
    if (!engine::hands::drag(k.scene, "flour", "BowlImage", 12, frame, &why) ||
        !engine::hands::drag(k.scene, "waterJug", "BowlImage", 12, frame, &why) ||
        !engine::hands::press(k.scene, "nextDoughButton", frame, &why))
        return state.SkipWithError(why.c_str());
    engine::Node* pin = engine::findActiveByName(k.scene, "rollingpin", &why);
    engine::Node* dough = engine::findActiveByName(k.scene, "panipuridough", &why);
    if (!pin || !dough) return state.SkipWithError(why.c_str());
    engine::Input& input = engine::Input::of(k.scene);
    const engine::Vec3 rest = pin->position();
    const engine::Vec3 on = dough->position();
    const engine::Vec2 up = engine::worldToScreen(k.scene, {rest.x, rest.y});
    const engine::Vec2 down = engine::worldToScreen(k.scene, {on.x, on.y});
    input.queuePointer(engine::PointerKind::Down, up);
    input.queuePointer(engine::PointerKind::Move, up);
    frame();
    int step = 0;
    for (auto _ : state) {
        // Over the dough and off it again: a contact starts every other frame.
        input.queuePointer(engine::PointerKind::Move, (step++ % 2) ? up : down);
        k.scene.frame(1.0 / 60.0);
    }
    // Shows the strokes were real: the pin counted its touches (it starts again from 0 after each fourth).
    const engine::Ref<engine::Node> held = pin;
    auto* applicator = held ? held->getComponent<game::ApplicatorListener>() : nullptr;
    state.counters["strokes"] = static_cast<double>(step / 2);
    state.counters["count_now"] = applicator ? applicator->doughCount : -1;
}
BENCHMARK(BM_PaniPuriRollingFrame)->Unit(benchmark::kMicrosecond);

// Argument: the panel shown, 1 to 5, or 6 for the eating view.
void BM_PaniPuriDrawnPanel(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    k.navigation->SetGameScene(GameScene::D5PANIPURI);
    k.scene.frame(1.0 / 60.0);
    auto* stage = k.scene.findFirst<game::PaniPuriMaking>();
    if (!stage) return state.SkipWithError("no pani puri stage is running");
    const engine::Ref<engine::Node> panels[] = {stage->part1, stage->part2, stage->part3, stage->part4,
                                                stage->part5};
    const int shown = static_cast<int>(state.range(0));
    for (int i = 0; i < 5; ++i) {
        if (engine::Node* p = panels[i].get()) p->setActive(i + 1 == shown);
    }
    if (shown == 6) {
        if (engine::Node* m = stage->making.get()) m->setActive(false);
        if (engine::Node* e = stage->eating.get()) e->setActive(true);
    }
    for (int i = 0; i < 3; ++i) k.backend.frame(k.scene);  // pictures rasterised and cached
    for (auto _ : state) k.backend.frame(k.scene);
}
BENCHMARK(BM_PaniPuriDrawnPanel)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

}  // namespace
