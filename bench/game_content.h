#pragma once
// The game on its real content for benchmarks: scene.json loaded, the services started, a headless
// backend for drawing, and the navigation to open screens with.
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

}  // namespace bench
