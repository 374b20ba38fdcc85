/*
 * Picks a scene's preference store: the external one if set, else a memory-only one built on first
 * use.
 */
#include "engine/prefs/preferences.h"

namespace engine {

Preferences& Preferences::of(Scene& scene) {
    return scene.ownedSystem<Preferences>(Phase::Events);
}

PreferenceStore& Preferences::store() {
    if (external_) return *external_;
    if (!memory_) memory_ = std::make_unique<PreferenceStore>(PreferenceStore::MemoryOnly{});
    return *memory_;
}

}  // namespace engine
