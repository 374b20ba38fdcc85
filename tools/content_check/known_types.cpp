#include "tools/content_check/known_types.h"

#include <charconv>

#include "app/register_types.h"
#include "engine/anim/clip.h"
#include "engine/audio/wav_info.h"
#include "engine/render/svg_check.h"
#include "game/services/navigation_manager.h"
#include "tools/content_check/drop_targets.h"
#include "tools/content_check/target_sizes.h"

namespace {

// "day2", 2 → "D2PIZZA": the screen value a day's slot is shown for.
std::string dishOfSlot(const std::string& field, int index) {
    int day = 0;
    if (field.rfind("day", 0) != 0) return {};
    const char* digits = field.data() + 3;
    if (std::from_chars(digits, field.data() + field.size(), day).ec != std::errc{}) return {};
    for (int value = 0; value < game::kGameSceneCount; ++value) {
        const auto scene = static_cast<game::GameScene>(value);
        if (game::dishSlotOf(scene) == game::DishSlot{day, index}) return game::gameSceneName(scene);
    }
    return {};
}

}  // namespace

// The check knows exactly the types the game knows, so content that passes it loads in the game.
void registerContentCheckTypes(engine::TypeRegistry& registry) {
    app::registerAllTypes(registry);
}

engine::ValidationRules contentCheckRules() {
    engine::ValidationRules rules;
    // Every screen and stage of the game is drawn through its own canvas.
    rules.requiredRootComponents = {"Canvas"};
    // ...except the kitchen kit's pieces, which stages include into their own canvas.
    rules.pieceFolders = {"kit/"};
    // The long-lived services live in the scene; without them nothing is ever shown.
    rules.requiredSceneComponents = {"NavigationManager", "GameManager", "SoundManager", "AdsManager"};
    // Each file a component names is checked by the module that reads it. Clips are the only JSON files
    // components name as assets (templates are references, loaded as content themselves).
    rules.assetChecks = {
        {".svg", [](const std::string& path) { return engine::svgFileFault(path); }},
        {".json", [](const std::string& path) { return engine::clipFileFault(path); }},
        {".wav", [](const std::string& path) { return engine::wavFileFault(path); }},
    };
    // The navigation's day arrays hold every stage of the calendar; an empty entry is a stage not made yet.
    // A day with none can never be finished, so no later day opens.
    for (int day = 1; day <= game::kDayCount; ++day) {
        rules.slotFields.push_back({"NavigationManager", "day" + std::to_string(day)});
    }
    rules.slotName = "stage slot";
    // What the child drops things on must take the drop wherever its picture is.
    rules.touchCoverage = dropTargetCoverage();
    // What the child presses and drags must be big enough to hit.
    rules.treeChecks.push_back(targetSizeCheck());
    rules.slotLabel = dishOfSlot;
    rules.noSlotFilled = "the day has no playable dish, which blocks the calendar";
    return rules;
}
