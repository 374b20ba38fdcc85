/*
 * Cuts a walkthrough into panels, picks one stage value to stand for each dish kind, and brings a
 * session from its launch into a chosen stage.
 */
#include "tools/autoplay/panels.h"

#include <set>

#include "game/menus/progress_keys.h"
#include "tools/autoplay/calendar.h"
#include "tools/autoplay/play.h"

namespace autoplay {

bool movesOn(const app::ScriptStep& step) {
    return step.kind == app::ScriptStep::Kind::Press &&
           (step.name.starts_with("next") || step.name.starts_with("Next") || step.name.starts_with("eat"));
}

std::vector<std::vector<app::ScriptStep>> panelsOf(const std::vector<app::ScriptStep>& steps) {
    // Starts with one empty panel so back() is valid. Steps tap, nextButton, tap become two
    // panels, and a walkthrough that ends on a moving-on press leaves an empty last one.
    std::vector<std::vector<app::ScriptStep>> panels(1);
    for (const app::ScriptStep& step : steps) {
        panels.back().push_back(step);
        if (movesOn(step)) panels.emplace_back();
    }
    return panels;
}

std::vector<KindValue> oneValuePerKind(Session& session) {
    std::vector<KindValue> kinds;
    std::set<std::string> seen;
    for (game::GameScene value : calendarOrder()) {
        if (!session.navigation().templateFor(value)) continue;
        Recipe recipe = recipeFor(session, value, std::nullopt);
        // The error is tested before the insert, so a value without a usable walkthrough does not
        // claim its kind and a later value can still stand for it.
        if (!recipe.error.empty() || !seen.insert(recipe.kind).second) continue;
        kinds.push_back({value, std::move(recipe.kind)});
    }
    return kinds;
}

void openDayOf(engine::PreferenceStore& prefs, game::GameScene value) {
    // `value` must be a dish value, as its slot is read directly.
    const int day = game::dishSlotOf(value)->day;
    if (day >= game::progress::kFirstLockedDay)
        prefs.setInt(game::progress::dayKey(day), game::progress::kOpen);
}

bool enterStage(Steps& steps, game::GameScene value) {
    reachDaySelection(steps);
    steps.press("day" + std::to_string(game::dishSlotOf(value)->day) + "Button");
    return steps.press(std::string(dishButtonOf(value)));
}

}  // namespace autoplay
