#pragma once
// The switches a grown-up sets in the parents' corner, kept in the preference store: music, sound effects and
// the local adverts, each 1 for on and 0 for off, and on when absent. A switch holding anything else reads as
// on; it is logged once and removed.
#include <array>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/prefs/preference_store.h"

namespace game {
class SoundManager;
}

namespace game::parents {

enum class Switch { Music, Effects, LocalAdverts };

struct SwitchRow {
    Switch which;
    std::string_view key;
    std::string_view label;  // shown in the corner: "Music: on"
};
inline constexpr std::array<SwitchRow, 3> kSwitches = {{
    {Switch::Music, "musicOn", "Music"},
    {Switch::Effects, "effectsOn", "Sounds"},
    {Switch::LocalAdverts, "localAdvertsOn", "Adverts"},
}};
inline constexpr int kOn = 1;
inline constexpr int kOff = 0;

const SwitchRow& rowOf(Switch which);

// The switch as the store holds it; a value other than 0 or 1 reads as on (logged once, then removed).
bool isOn(engine::PreferenceStore& store, Switch which);
// Stores the switch and applies it to the scene's services at once.
void set(engine::Scene& scene, Switch which, bool on);

// Mutes what the switches turn off: the music source and the effects' own source.
void applyToSound(SoundManager& sound, engine::PreferenceStore& store);
// Switches the house of the local advert networks off or on; the advert service keeps its own logic.
void applyToAdverts(engine::Scene& scene, engine::PreferenceStore& store);

}  // namespace game::parents
