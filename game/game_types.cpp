#include "game/game_types.h"

#include "game/cooking/cooking_types.h"
#include "game/dishes/dishes_types.h"
#include "game/menus/menus_types.h"
#include "game/services/services_types.h"

namespace game {

// Each area of the game registers its own types, from the bottom up.
void registerGameTypes(engine::TypeRegistry& registry) {
    registerServicesTypes(registry);
    registerMenusTypes(registry);
    registerCookingTypes(registry);
    registerDishesTypes(registry);
}

}  // namespace game
