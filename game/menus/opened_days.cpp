/*
 * Hands out the scene's one record of shown days, filling it from the preference store on the
 * first call only.
 */
#include "game/menus/opened_days.h"

#include "engine/prefs/preferences.h"

namespace game::progress {

OpenedDays& OpenedDays::of(engine::Scene& scene) {
    OpenedDays& days = scene.ownedSystem<OpenedDays>(engine::Phase::Events);
    // Filling it again later would mark a newly opened day as shown before firstShown could report
    // it.
    if (!days.started_) {
        days.started_ = true;
        const engine::PreferenceStore& store = engine::Preferences::store(scene);
        for (int i = 0; i < kLockedDayCount; ++i) {
            if (store.getInt(kDayKeys[static_cast<std::size_t>(i)]) == kOpen)
                days.shown_.set(static_cast<std::size_t>(i));
        }
    }
    return days;
}

}  // namespace game::progress
