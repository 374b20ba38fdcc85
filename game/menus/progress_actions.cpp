/*
 * Gathers the changes in a list and passes it to the store in a single write. A reset holds 30
 * changes, the coins and 29 days; opening every day holds the 29 days alone.
 */
#include "game/menus/progress_actions.h"

#include <string>
#include <vector>

#include "game/menus/progress_keys.h"
#include "game/services/game_manager.h"

namespace game::progress {

void resetProgress(engine::PreferenceStore& store) {
    std::vector<engine::PreferenceStore::Change> changes;
    changes.push_back({kCoinsKey, kFirstRunCoins});
    for (std::string_view key : kDayKeys) changes.push_back({std::string(key), std::nullopt});
    store.write(changes);
}

void openEveryDay(engine::PreferenceStore& store) {
    std::vector<engine::PreferenceStore::Change> changes;
    for (std::string_view key : kDayKeys) changes.push_back({std::string(key), kOpen});
    store.write(changes);
}

}  // namespace game::progress
