#include "tools/content_check/known_types.h"

#include "app/register_types.h"

// The check knows exactly the types the game knows, so content that passes it loads in the game.
void registerContentCheckTypes(engine::TypeRegistry& registry) { app::registerAllTypes(registry); }

engine::ValidationRules contentCheckRules() {
    engine::ValidationRules rules;
    // Every screen and stage of the game is drawn through its own canvas.
    rules.requiredRootComponents = {"Canvas"};
    return rules;
}
