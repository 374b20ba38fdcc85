// Opening a menu screen of the real content: the old screen goes, the template is cloned and its first
// frame runs, with the pictures already cached (as on every visit after the first).
#include <benchmark/benchmark.h>

#include "bench/game_content.h"
#include "game/services/navigation_manager.h"

namespace {

using game::GameScene;

void openScreen(benchmark::State& state, GameScene screen, bool draw) {
    bench::GameOnContent game;
    if (!game.navigation) {
        state.SkipWithError("the content has no navigation");
        return;
    }
    auto open = [&] {
        game.navigation->SetGameScene(screen);
        if (draw) {
            game.backend.frame(game.scene);
        } else {
            game.scene.frame(1.0 / 60.0);
        }
    };
    for (int i = 0; i < 3; ++i) open();  // pictures rasterised and cached
    game.backend.frame(game.scene);
    for (auto _ : state) open();
}

void BM_OpenMenuScreen(benchmark::State& state) {
    const GameScene screens[] = {GameScene::MAINMENU, GameScene::DAYSELECTION, GameScene::SELECTION};
    openScreen(state, screens[state.range(0)], state.range(1) != 0);
    state.SetLabel(std::string(game::gameSceneName(screens[state.range(0)])) +
                   (state.range(1) ? " drawn" : " logic"));
}
BENCHMARK(BM_OpenMenuScreen)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

// One frame of a menu screen at rest, as the game plays it every frame (logic, then drawing with the
// software renderer): the screen is open and its pictures are cached.
void BM_MenuScreenFrame(benchmark::State& state) {
    const GameScene screens[] = {GameScene::MAINMENU, GameScene::DAYSELECTION, GameScene::SELECTION};
    const GameScene screen = screens[state.range(0)];
    bench::GameOnContent game;
    if (!game.navigation) {
        state.SkipWithError("the content has no navigation");
        return;
    }
    game.navigation->SetGameScene(screen);
    for (int i = 0; i < 30; ++i) game.backend.frame(game.scene);  // opened, settled, pictures cached
    for (auto _ : state) game.backend.frame(game.scene);
    // What a frame draws: pictures drawn stretched (animated sizes) cost many times a plain copy.
    const engine::Renderer::FrameStats& drawn = game.backend.renderer()->lastFrame();
    state.counters["images"] = drawn.images;
    state.counters["texts"] = drawn.texts;
    state.counters["stretched"] = drawn.stretched;
    state.SetLabel(std::string(game::gameSceneName(screen)) + " drawn");
}
BENCHMARK(BM_MenuScreenFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
