#pragma once
// A stage's walkthrough cut into its panels, and the stage values that stand for the dish kinds: what the
// tour takes pictures of and the panel benchmarks draw.
#include <string>
#include <vector>

#include "app/script.h"
#include "engine/prefs/preference_store.h"
#include "game/services/navigation_manager.h"
#include "tools/autoplay/session.h"
#include "tools/autoplay/steps.h"

namespace autoplay {

// Long enough for a panel's slide and its pieces' entrance to finish.
inline constexpr double kPanelSettle = 1.5;

// A panel ends where the child presses the button that moves on ("nextStoveButton", "eatButton" ...).
bool movesOn(const app::ScriptStep& step);

// The steps of each panel in order. Every entry but the last ends with the press that moves on; the last
// holds what is done in the view the last such press opens (the eating view), and may be empty.
std::vector<std::vector<app::ScriptStep>> panelsOf(const std::vector<app::ScriptStep>& steps);

struct KindValue {
    game::GameScene value{};
    std::string kind;  // "burger", "soup" (the Chinese soup is a soup)
};

// One value of each kind: the first in calendar order whose walkthrough is that kind's.
std::vector<KindValue> oneValuePerKind(Session& session);

// Opens the day of `value` in `prefs` when it is a locked one: a run about a stage, not about reaching it.
void openDayOf(engine::PreferenceStore& prefs, game::GameScene value);

// From the launch to the stage of `value`, its day open: the intro, play, the day button, the dish button.
bool enterStage(Steps& steps, game::GameScene value);

}  // namespace autoplay
