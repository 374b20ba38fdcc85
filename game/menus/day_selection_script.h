#pragma once
// daySelectionScript: the day selection. Days 2 to 30 start locked in the template (a disabled button with
// its lock as child 0); every frame the screen opens each day whose key in the preference store reads 1, so a
// day opened in any way shows at once. A day button leads to the dish selection showing that day's dishes.
#include <array>
#include <bitset>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/shared_instance.h"
#include "game/menus/opened_days.h"
#include "game/menus/progress_keys.h"
#include "game/menus/selection_script.h"

namespace game {

class daySelectionScript : public engine::ComponentOf<daySelectionScript> {
public:
    static constexpr const char* kTypeName = "daySelectionScript";
    static void reflect(engine::TypeBuilder<daySelectionScript>& t);

    static daySelectionScript* Instance();

    // The day buttons of days 2 to 30, set in the screen template; day 1's button is always usable.
    engine::Ref<engine::Node> day2, day3, day4, day5, day6, day7, day8, day9, day10;
    engine::Ref<engine::Node> day11, day12, day13, day14, day15, day16, day17, day18, day19, day20;
    engine::Ref<engine::Node> day21, day22, day23, day24, day25, day26, day27, day28, day29, day30;

    // Opens every day whose key says so: its lock (child 0) goes, its button takes presses.
    void LockManagement();
    // Bound to all 30 day buttons.
    void OnLevelButtons();

    using DayButton = engine::Ref<engine::Node> daySelectionScript::*;
    static const std::array<DayButton, progress::kLockedDayCount> kDayButtons;

    struct DayRow {
        const char* button;
        SelectionScript::DayOperation showDishes;
    };
    static const std::array<DayRow, SelectionScript::kDays> kDayRows;

protected:
    void onUpdate() override { LockManagement(); }

private:
    void open(int index, engine::Node* button);

    // Content errors already told, so a broken template logs once rather than every frame.
    std::bitset<progress::kLockedDayCount> reported_;
    // The run's record of days shown open; it lives as long as the scene, which outlives this screen.
    progress::OpenedDays* openedDays_ = nullptr;

    static engine::SharedInstance<daySelectionScript> _instance;
};

}  // namespace game
