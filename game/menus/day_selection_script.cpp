/*
 * Opens the day buttons the player has unlocked and turns a press on a day into the dish selection
 * with that day's panel. Unlocking walks the stored day keys and the button fields by a shared
 * index, while presses are matched by node name in a separate table. Content problems are logged
 * once per day button, because the unlocking pass repeats every frame.
 */
#include "game/menus/day_selection_script.h"

#include <string>

#include "engine/core/cues.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "game/services/service_calls.h"

namespace game {

engine::SharedInstance<daySelectionScript> daySelectionScript::_instance;

// Entry i must belong to the same day as progress::kDayKeys[i], or a stored unlock would open the
// wrong button. Entry 0 is day 2, as day 1 has no lock.
const std::array<daySelectionScript::DayButton, progress::kLockedDayCount> daySelectionScript::kDayButtons = {
    &daySelectionScript::day2,  &daySelectionScript::day3,  &daySelectionScript::day4,
    &daySelectionScript::day5,  &daySelectionScript::day6,  &daySelectionScript::day7,
    &daySelectionScript::day8,  &daySelectionScript::day9,  &daySelectionScript::day10,
    &daySelectionScript::day11, &daySelectionScript::day12, &daySelectionScript::day13,
    &daySelectionScript::day14, &daySelectionScript::day15, &daySelectionScript::day16,
    &daySelectionScript::day17, &daySelectionScript::day18, &daySelectionScript::day19,
    &daySelectionScript::day20, &daySelectionScript::day21, &daySelectionScript::day22,
    &daySelectionScript::day23, &daySelectionScript::day24, &daySelectionScript::day25,
    &daySelectionScript::day26, &daySelectionScript::day27, &daySelectionScript::day28,
    &daySelectionScript::day29, &daySelectionScript::day30,
};

// Unlike the table above, this one includes day 1. Rows are found by name, so their order is free,
// but each name must equal that of the button's node in the content.
const std::array<daySelectionScript::DayRow, SelectionScript::kDays> daySelectionScript::kDayRows = {{
    {"day1Button", &SelectionScript::Day1},   {"day2Button", &SelectionScript::Day2},
    {"day3Button", &SelectionScript::Day3},   {"day4Button", &SelectionScript::Day4},
    {"day5Button", &SelectionScript::Day5},   {"day6Button", &SelectionScript::Day6},
    {"day7Button", &SelectionScript::Day7},   {"day8Button", &SelectionScript::Day8},
    {"day9Button", &SelectionScript::Day9},   {"day10Button", &SelectionScript::Day10},
    {"day11Button", &SelectionScript::Day11}, {"day12Button", &SelectionScript::Day12},
    {"day13Button", &SelectionScript::Day13}, {"day14Button", &SelectionScript::Day14},
    {"day15Button", &SelectionScript::Day15}, {"day16Button", &SelectionScript::Day16},
    {"day17Button", &SelectionScript::Day17}, {"day18Button", &SelectionScript::Day18},
    {"day19Button", &SelectionScript::Day19}, {"day20Button", &SelectionScript::Day20},
    {"day21Button", &SelectionScript::Day21}, {"day22Button", &SelectionScript::Day22},
    {"day23Button", &SelectionScript::Day23}, {"day24Button", &SelectionScript::Day24},
    {"day25Button", &SelectionScript::Day25}, {"day26Button", &SelectionScript::Day26},
    {"day27Button", &SelectionScript::Day27}, {"day28Button", &SelectionScript::Day28},
    {"day29Button", &SelectionScript::Day29}, {"day30Button", &SelectionScript::Day30},
}};

// Field names and member pointers are paired by arithmetic: "day5" takes entry 3, which is day5,
// because the table starts at day 2.
void daySelectionScript::reflect(engine::TypeBuilder<daySelectionScript>& t) {
    for (int day = progress::kFirstLockedDay; day <= progress::kLastDay; ++day) {
        t.field("day" + std::to_string(day),
                kDayButtons[static_cast<std::size_t>(day - progress::kFirstLockedDay)])
            .required();
    }
    t.method("LockManagement", &daySelectionScript::LockManagement);
    t.method("OnLevelButtons", &daySelectionScript::OnLevelButtons);
}

// While scenes are being swapped, the recorded object may already be marked for destruction. Its
// record is dropped first so that callers are not handed a dying instance.
daySelectionScript* daySelectionScript::Instance() {
    if (daySelectionScript* recorded = _instance.recorded(); recorded && recorded->node()->pendingDestroy()) {
        _instance.clear();
    }
    return _instance.get();
}

// Needs the component to be in a scene. Days whose key is not kOpen are skipped, so this pass
// opens buttons but does not lock them again.
void daySelectionScript::LockManagement() {
    const engine::PreferenceStore& store = engine::Preferences::store(*scene());
    // Looked up on the first pass and kept, as the pass runs so often.
    if (!openedDays_) openedDays_ = &progress::OpenedDays::of(*scene());
    for (int i = 0; i < progress::kLockedDayCount; ++i) {
        if (store.getInt(progress::kDayKeys[static_cast<std::size_t>(i)]) != progress::kOpen) continue;
        engine::Node* button = (this->*kDayButtons[static_cast<std::size_t>(i)]).get();
        // Called even for an unset button, because open() reports that. The chime below tests the
        // button first, so firstShown is not asked about a day that has nothing to show.
        open(i, button);
        // A day seen open for the first time in this run chimes; every later visit is quiet.
        if (button && openedDays_->firstShown(i)) engine::tellCue(scene(), engine::Cue::NewDay, button);
    }
}

// Removes the lock and enables the button. `reported_` holds one bit per day, so a day logs just
// its first problem: if both the lock and the Button component are missing, the lock is the one
// named.
void daySelectionScript::open(int index, engine::Node* button) {
    auto tell = [&](const std::string& what) {
        if (reported_.test(static_cast<std::size_t>(index))) return;
        reported_.set(static_cast<std::size_t>(index));
        engine::log::error("daySelectionScript on '" + node()->name() + "': day" +
                           std::to_string(index + progress::kFirstLockedDay) + " " + what);
    };
    if (!button) return tell("is not set");
    // Only what changes is touched: this runs for every open day on every frame.
    if (engine::Node* lock = button->child(0)) {
        if (lock->activeSelf()) lock->setActive(false);
    } else {
        tell("('" + button->name() + "') has no lock as child 0");
    }
    // Reached without a lock too, so a missing lock picture does not keep an open day from being
    // pressed.
    if (auto* control = button->getComponent<engine::Button>()) {
        if (!control->enabled()) control->setEnabled(true);
    } else {
        tell("('" + button->name() + "') has no Button");
    }
}

// The scene is replaced before the SelectionScript is fetched, since the panel has to be shown on
// the new screen. A name that matches no row does nothing, not even the click.
void daySelectionScript::OnLevelButtons() {
    const std::string pressed = pressedName(*this);
    for (const DayRow& row : kDayRows) {
        if (pressed != row.button) continue;
        playClick(*this);
        if (auto* navigation = service<NavigationManager>(*this))
            navigation->ReplaceScene(GameScene::SELECTION);
        // The dish selection built just now is the live one; it shows the chosen day's panel.
        if (SelectionScript* dishes = SelectionScript::Instance()) {
            (dishes->*row.showDishes)();
        } else {
            // The chosen day's panel cannot be shown here, so the log names this object to help
            // trace the content error.
            engine::log::error("daySelectionScript on '" + node()->name() +
                               "': no SelectionScript on the dish selection");
        }
    }
}

}  // namespace game
