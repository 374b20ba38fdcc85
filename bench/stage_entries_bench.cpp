// What the calendar's stage entries cost on the real content: loading scene.json with every entry left for
// its first use (what a start pays) against all of them built at load, and building one stage on its
// first visit (what that visit's frame pays on top of the clone).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/register_types.h"
#include "engine/content/content_loader.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "game/services/navigation_manager.h"

namespace {

void useRealContent() {
    engine::ContentRoot::set(CC_BENCH_CONTENT_DIR);
    app::registerAllTypes(engine::TypeRegistry::global());
}

void BM_LoadRealScene(benchmark::State& state) {
    useRealContent();
    engine::LogCapture quiet;
    const auto entries = state.range(0) ? engine::EntryBuilds::AtLoad : engine::EntryBuilds::OnFirstUse;
    for (auto _ : state) {
        engine::Scene scene;
        engine::ContentLoader loader(scene, entries);
        if (!loader.loadScene("scene.json")) state.SkipWithError("the content did not load");
    }
    state.SetLabel(state.range(0) ? "entries built at load" : "entries built on first use");
}
BENCHMARK(BM_LoadRealScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BuildStageOnFirstVisit(benchmark::State& state) {
    useRealContent();
    engine::LogCapture quiet;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<engine::Scene>();
        engine::ContentLoader(*scene).loadScene("scene.json");
        const auto* navigation = scene->findFirst<game::NavigationManager>();
        const engine::Node* stage =
            navigation ? navigation->templateFor(game::GameScene::D1CHINESERICE) : nullptr;
        if (!stage || !stage->buildPending()) {
            state.SkipWithError("the stage is missing or already built");
            break;
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(stage->ensureBuilt());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildStageOnFirstVisit)->Unit(benchmark::kMillisecond);

}  // namespace
