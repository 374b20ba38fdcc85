// One frame of the day selection screen: 29 day keys read from the preference store and the open days'
// buttons checked, every frame the screen is up.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reflection.h"
#include "engine/core/scene.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/menus/day_selection_script.h"

namespace {

// The day selection as its template has it: 30 day buttons bound to the screen's handler, days 2 to 30
// locked (disabled button, lock as child 0); the first `openDays` of them open in the store.
struct DaySelectionScreen {
    explicit DaySelectionScreen(int openDays) {
        engine::Node* root = scene.createRoot("daySelection");
        root->addComponent<engine::Canvas>();
        script = root->addComponent<game::daySelectionScript>();
        const engine::TypeInfo& type = engine::typeOf<game::daySelectionScript>();
        for (int day = 1; day <= 30; ++day) {
            engine::Node* button = root->createChild("day" + std::to_string(day) + "Button");
            auto* control = button->addComponent<engine::Button>();
            control->onClick.push_back(
                {engine::Ref<engine::Node>(root), "daySelectionScript.OnLevelButtons"});
            if (day == 1) continue;
            control->setEnabled(false);
            button->createChild("lock");
            type.field("day" + std::to_string(day))->set(*script, button->handle());
        }
        engine::PreferenceStore& store = engine::Preferences::store(scene);
        store.setInt("Coins", 120);
        for (int day = 2; day < 2 + openDays; ++day) store.setInt("day" + std::to_string(day) + "Button", 1);
        scene.frame(1.0 / 60);  // first frame: starts, and the open days lose their locks
    }

    engine::LogCapture quiet;
    engine::Scene scene;
    game::daySelectionScript* script = nullptr;
};

// The screen's own logic: the per-frame lock check.
void BM_DaySelectionLockCheck(benchmark::State& state) {
    DaySelectionScreen screen(static_cast<int>(state.range(0)));
    for (auto _ : state) screen.script->LockManagement();
}
BENCHMARK(BM_DaySelectionLockCheck)->Arg(0)->Arg(14)->Arg(29);

// A whole headless frame of a scene holding only that screen (no drawing).
void BM_DaySelectionFrame(benchmark::State& state) {
    DaySelectionScreen screen(static_cast<int>(state.range(0)));
    for (auto _ : state) screen.scene.frame(1.0 / 60);
}
BENCHMARK(BM_DaySelectionFrame)->Arg(0)->Arg(29);

}  // namespace
