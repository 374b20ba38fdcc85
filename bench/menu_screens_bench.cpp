// The menus of the real content: opening a screen (the old screen goes, the template is cloned and its first
// frame runs, with the pictures already cached, as on every visit after the first), and a drawn frame of
// every view a child meets before a stage.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

#include "bench/game_content.h"
#include "engine/backend/grown_up_gate.h"
#include "game/menus/main_menu_manager.h"
#include "game/menus/parents_corner.h"
#include "game/menus/start_scene.h"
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

// One frame of what a child sees on the menus, at rest, as the game plays it every frame (logic, then
// drawing with the software renderer): each view reached from the launch as a child reaches it, its
// pictures cached.
constexpr double kDt = 1.0 / 60.0;

void wait(const engine::hands::FrameStep& frame, double seconds) {
    for (double t = 0; t < seconds; t += kDt) frame();
}

// Past the intro, which lies over the main menu for its first seconds.
bool mainMenu(bench::GameOnContent&, const engine::hands::FrameStep& frame, std::string&) {
    wait(frame, game::StartScene::kIntroSeconds + 1.0);
    return true;
}

bool daySelection(bench::GameOnContent& game, const engine::hands::FrameStep& frame, std::string& why) {
    if (!mainMenu(game, frame, why) || !engine::hands::press(game.scene, "playButton", frame, &why))
        return false;
    wait(frame, game::MainMenuManager::kPlayDelay + 2.0);  // the burst over, the screen slid in
    return true;
}

bool dishSelection(bench::GameOnContent& game, const engine::hands::FrameStep& frame, std::string& why) {
    if (!daySelection(game, frame, why) || !engine::hands::press(game.scene, "day1Button", frame, &why))
        return false;
    wait(frame, 1.5);  // the day's panel slid in
    return true;
}

// The intro's character and text at their places, before it goes.
bool intro(bench::GameOnContent&, const engine::hands::FrameStep& frame, std::string&) {
    wait(frame, game::StartScene::kTextTime + 1.0);
    return true;
}

bool grownUpGate(bench::GameOnContent& game, const engine::hands::FrameStep& frame, std::string& why) {
    if (!mainMenu(game, frame, why) || !engine::hands::press(game.scene, "parentsButton", frame, &why))
        return false;
    wait(frame, 1.0);
    const auto* gate = game.scene.findFirst<engine::GrownUpGate>();
    if (!gate || !gate->node()->activeInScene() || !gate->challenge()) {
        why = "the parents' button brought up no grown-up gate";
        return false;
    }
    return true;
}

// Past the gate as a grown-up passes it: its digits tapped in order.
bool parentsCorner(bench::GameOnContent& game, const engine::hands::FrameStep& frame, std::string& why) {
    if (!grownUpGate(game, frame, why)) return false;
    const auto code = game.scene.findFirst<engine::GrownUpGate>()->challenge()->code();
    for (int digit : code) {
        if (!engine::hands::press(game.scene, engine::kGateKeyPrefix + std::to_string(digit), frame, &why))
            return false;
    }
    wait(frame, 1.0);
    const auto* corner = game.scene.findFirst<game::ParentsCorner>();
    if (!corner || !corner->node()->activeInScene()) {
        why = "passing the grown-up gate did not open the parents' corner";
        return false;
    }
    return true;
}

struct MenuView {
    const char* label;
    bool (*reach)(bench::GameOnContent&, const engine::hands::FrameStep&, std::string& why);
};

// The first three keep the numbers they always had.
constexpr MenuView kMenuViews[] = {
    {"MAINMENU", mainMenu},         {"DAYSELECTION", daySelection}, {"SELECTION", dishSelection},
    {"intro over MAINMENU", intro}, {"grown-up gate", grownUpGate}, {"parents' corner", parentsCorner},
};

void BM_MenuScreenFrame(benchmark::State& state) {
    const MenuView& view = kMenuViews[state.range(0)];
    bench::GameOnContent game;
    if (!game.navigation) return state.SkipWithError("the content has no navigation");
    const engine::hands::FrameStep frame = [&] { game.backend.frame(game.scene); };
    std::string why;
    if (!view.reach(game, frame, why))
        return state.SkipWithError((std::string(view.label) + ": " + why).c_str());
    for (auto _ : state) game.backend.frame(game.scene);
    bench::countDrawn(state, game.backend.renderer());
    state.SetLabel(std::string(view.label) + " drawn");
}
BENCHMARK(BM_MenuScreenFrame)
    ->DenseRange(0, static_cast<int>(std::size(kMenuViews)) - 1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
