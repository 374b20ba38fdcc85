#pragma once
// The game on its real content for benchmarks: scene.json loaded, the services started, a headless
// backend for drawing, and the navigation to open screens with.
#include <benchmark/benchmark.h>

#include "app/register_types.h"
#include "engine/backend/headless_backend.h"
#include "engine/content/content_loader.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "game/services/navigation_manager.h"

namespace bench {

struct GameOnContent {
    engine::LogCapture quiet;
    engine::Scene scene;
    engine::HeadlessBackend backend;
    game::NavigationManager* navigation = nullptr;

    GameOnContent() {
        engine::ContentRoot::set(CC_BENCH_CONTENT_DIR);
        app::registerAllTypes(engine::TypeRegistry::global());
        engine::ContentLoader loader(scene);
        loader.loadScene("scene.json");
        backend.frame(scene);
        navigation = scene.findFirst<game::NavigationManager>();
    }
};

// Opening a screen as the navigation does (clone and first frame), with its pictures already rasterised and
// cached by a few openings drawn before the timing starts.
inline void openScreenRepeatedly(benchmark::State& state, game::GameScene value) {
    GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    auto open = [&] {
        k.navigation->SetGameScene(value);
        k.scene.frame(1.0 / 60.0);
    };
    for (int i = 0; i < 3; ++i) {
        open();
        k.backend.frame(k.scene);  // pictures rasterised and cached
    }
    for (auto _ : state) open();
}

}  // namespace bench
