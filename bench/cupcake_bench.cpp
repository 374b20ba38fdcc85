// The cupcake stage of the real content: opening it (clone and first frame, pictures cached), one frame of
// logic while the child drags the flour bag around, and a drawn frame of each panel and of the eating view.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game_content.h"
#include "engine/input/find_by_name.h"
#include "engine/input/player_hands.h"
#include "game/services/navigation_manager.h"

namespace {

using game::GameScene;

// The launch intro lies over every screen for its first seconds and takes the finger; wait it out.
constexpr int kIntroFrames = 5 * 60;

void BM_OpenCupcakeStage(benchmark::State& state) {
    bench::openScreenRepeatedly(state, GameScene::D2CUPCAKE);
}
BENCHMARK(BM_OpenCupcakeStage)->Unit(benchmark::kMicrosecond);

void BM_CupcakeDragFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    k.navigation->SetGameScene(GameScene::D2CUPCAKE);
    for (int i = 0; i < kIntroFrames; ++i) k.scene.frame(1.0 / 60.0);
    std::string why;
    engine::Node* flour = engine::findActiveByName(k.scene, "flour", &why);
    if (!flour) return state.SkipWithError(why.c_str());
    // Small circles where it stands: it moves every frame and reaches neither the bowl nor the whisk.
    bench::circleHeldPiece(state, k.scene, *flour, "flour_moved_px");
}
BENCHMARK(BM_CupcakeDragFrame)->Unit(benchmark::kMicrosecond);

// The recipe up to the panel of argument 0 (batter), 1 (oven, baking), 2 (creams) or 3 (the friend's plate).
bool playUpTo(bench::GameOnContent& k, int panel, std::string& why) {
    const engine::hands::FrameStep frame = [&] { k.scene.frame(1.0 / 60.0); };
    const auto wait = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) frame();
    };
    using engine::hands::drag;
    using engine::hands::press;
    if (panel >= 1) {
        if (!(drag(k.scene, "flour", "BowlImage", 8, frame, &why) &&
              drag(k.scene, "butterpiece", "BowlImage", 8, frame, &why) &&
              drag(k.scene, "egg", "BowlImage", 8, frame, &why) &&
              drag(k.scene, "whisk", "BowlImage", 8, frame, &why) &&
              drag(k.scene, "dough", "layer", 8, frame, &why) &&
              press(k.scene, "nextOvenButton", frame, &why) && press(k.scene, "door", frame, &why) &&
              drag(k.scene, "cupcaketray", "ovencollider", 8, frame, &why) &&
              press(k.scene, "opendoor", frame, &why) && press(k.scene, "ovenbutton", frame, &why)))
            return false;
        wait(2);  // the light on, the cakes rising
    }
    if (panel >= 2) {
        wait(5);
        if (!(press(k.scene, "doorbtn", frame, &why) &&
              drag(k.scene, "cupCaketray", "baked", 8, frame, &why) &&
              press(k.scene, "nextdecorationButton", frame, &why)))
            return false;
        for (const char* bag : {"1", "2", "3", "4", "5"}) {
            if (!press(k.scene, bag, frame, &why)) return false;
        }
    }
    if (panel >= 3 && !press(k.scene, "nextButton", frame, &why)) return false;
    return true;
}

void BM_CupcakeDrawnFrame(benchmark::State& state) {
    bench::GameOnContent k;
    if (!k.navigation) return state.SkipWithError("the content has no navigation");
    k.navigation->SetGameScene(GameScene::D2CUPCAKE);
    for (int i = 0; i < kIntroFrames; ++i) k.scene.frame(1.0 / 60.0);
    std::string why;
    if (!playUpTo(k, static_cast<int>(state.range(0)), why)) return state.SkipWithError(why.c_str());
    for (int i = 0; i < 3; ++i) k.backend.frame(k.scene);  // pictures rasterised and cached
    for (auto _ : state) k.backend.frame(k.scene);
}
BENCHMARK(BM_CupcakeDrawnFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
