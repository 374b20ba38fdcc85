/*
 * Registers the cooking components with the given registry; a new component type needs its own
 * line here.
 */
#include "game/cooking/cooking_types.h"

#include "game/cooking/applicator_listener.h"
#include "game/cooking/counter.h"
#include "game/cooking/eating.h"

namespace game {

void registerCookingTypes(engine::TypeRegistry& registry) {
    registry.add<ApplicatorListener>();
    registry.add<eating>();
    registry.add<counter>();
}

}  // namespace game
