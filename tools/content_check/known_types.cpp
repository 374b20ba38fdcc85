#include "tools/content_check/known_types.h"

#include "app/register_types.h"
#include "tools/content_check/drop_targets.h"

// The check knows exactly the types the game knows, so content that passes it loads in the game.
void registerContentCheckTypes(engine::TypeRegistry& registry) { app::registerAllTypes(registry); }

engine::ValidationRules contentCheckRules() {
    engine::ValidationRules rules;
    // Every screen and stage of the game is drawn through its own canvas.
    rules.requiredRootComponents = {"Canvas"};
    // ...except the kitchen kit's pieces, which stages include into their own canvas.
    rules.pieceFolders = {"kit/"};
    // The navigation's day arrays hold every stage of the calendar; an empty entry is a stage not made yet.
    for (int day = 1; day <= 30; ++day) rules.slotFields.push_back({"NavigationManager", "day" + std::to_string(day)});
    rules.slotName = "stage slot";
    // What the child drops things on must take the drop wherever its picture is.
    rules.touchCoverage = dropTargetCoverage();
    return rules;
}
