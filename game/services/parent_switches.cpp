/*
 * Reads and writes the on/off switches in the preference store and carries their state to the
 * running services. Both isOn and set find the store key through rowOf. After writing, set calls
 * the matching apply function, which reads the value back through isOn, so the services follow
 * what the store holds.
 */
#include "game/services/parent_switches.h"

#include <string>

#include "engine/ads/ad_networks.h"
#include "engine/ads/house_advert.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "game/services/sound_manager.h"

namespace game::parents {

const SwitchRow& rowOf(Switch which) {
    for (const SwitchRow& row : kSwitches) {
        if (row.which == which) return row;
    }
    // Reached only by a value with no row in kSwitches; the Music row then stands in, so the
    // returned reference is valid.
    return kSwitches[0];
}

bool isOn(engine::PreferenceStore& store, Switch which) {
    const SwitchRow& row = rowOf(which);
    if (!store.hasKey(row.key)) return true;
    const int value = store.getInt(row.key);
    if (value == kOn || value == kOff) return value == kOn;
    // Removed, so the next read is the plain default and the line is not written again.
    engine::log::warning("prefs: \"" + std::string(row.key) + "\" held " + std::to_string(value) +
                         ", which is neither 0 nor 1; reading it as on");
    store.deleteKey(row.key);
    return true;
}

void set(engine::Scene& scene, Switch which, bool on) {
    engine::PreferenceStore& store = engine::Preferences::store(scene);
    store.setInt(rowOf(which).key, on ? kOn : kOff);
    // Music and Effects share the second branch because applyToSound sets both mutes. Without a
    // SoundManager the value is just stored, and SoundManager::onCreate applies it later.
    if (which == Switch::LocalAdverts) {
        applyToAdverts(scene, store);
    } else if (SoundManager* sound = SoundManager::instance()) {
        applyToSound(*sound, store);
    }
}

void applyToSound(SoundManager& sound, engine::PreferenceStore& store) {
    // Mute is the inverse of the switch: a stored 0 makes isOn false, so setMute gets true.
    if (engine::AudioSource* music = sound.backgroundLoop.get()) music->setMute(!isOn(store, Switch::Music));
    if (auto* effects = sound.node()->getComponent<engine::AudioSource>())
        effects->setMute(!isOn(store, Switch::Effects));
}

void applyToAdverts(engine::Scene& scene, engine::PreferenceStore& store) {
    if (engine::LocalAdHouse* house = engine::AdNetworks::of(scene).localHouse())
        house->setSwitchedOff(!isOn(store, Switch::LocalAdverts));
}

}  // namespace game::parents
