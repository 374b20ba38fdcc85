#include "game/menus/lock_unlock_script.h"

#include "engine/core/scene.h"
#include "engine/prefs/preferences.h"
#include "game/menus/opened_days.h"
#include "game/menus/progress_keys.h"
#include "game/services/service_calls.h"

namespace game {

const std::array<LockUnlockScript::UnlockRow, 29> LockUnlockScript::kUnlockRows = {{
    {"NextButtond1", "day2Button"},   {"NextButtond2", "day3Button"},   {"NextButtond3", "day4Button"},
    {"NextButtond4", "day5Button"},   {"NextButtond5", "day6Button"},   {"NextButtond6", "day7Button"},
    {"NextButtond7", "day8Button"},   {"NextButtond8", "day9Button"},   {"NextButtond9", "day10Button"},
    {"NextButtond10", "day11Button"}, {"NextButtond11", "day12Button"}, {"NextButtond12", "day13Button"},
    {"NextButtond13", "day14Button"}, {"NextButtond14", "day15Button"}, {"NextButtond15", "day16Button"},
    {"NextButtond16", "day17Button"}, {"NextButtond17", "day18Button"}, {"NextButtond18", "day19Button"},
    {"NextButtond19", "day20Button"}, {"NextButtond20", "day21Button"}, {"NextButtond21", "day22Button"},
    {"NextButtond22", "day23Button"}, {"NextButtond23", "day24Button"}, {"NextButtond24", "day25Button"},
    {"NextButtond25", "day26Button"}, {"NextButtond26", "day27Button"}, {"NextButtond27", "day28Button"},
    {"NextButtond28", "day29Button"}, {"NextButtond29", "day30Button"},
}};

void LockUnlockScript::UNlockdays() {
    const std::string pressed = pressedName(*this);
    for (const UnlockRow& row : kUnlockRows) {
        if (pressed != row.button) continue;
        // The record of days shown starts before the write, so the day selection greets this day as new.
        progress::OpenedDays::of(*scene());
        // The key goes in before the navigation, so the fresh day selection shows the day open at once.
        engine::Preferences::store(*scene()).setInt(row.dayKey, progress::kOpen);
        navigate(*this, GameScene::DAYSELECTION);
        playClick(*this);
        requestAdvert(*this);
    }
}

}  // namespace game
