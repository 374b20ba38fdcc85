#pragma once
// The parents' corner's two changes of progress, each one write to the store: all of it or none reaches the
// file, so a process killed meanwhile leaves the old progress or the new one, never a mix.
#include "engine/prefs/preference_store.h"

namespace game::progress {

// Coins back to the first-run balance, days 2-30 locked.
void resetProgress(engine::PreferenceStore& store);
// Days 2-30 open; the coins stay.
void openEveryDay(engine::PreferenceStore& store);

}  // namespace game::progress
