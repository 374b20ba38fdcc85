#include "game/game_types.h"

// Each area of the game registers its own types; an area not built yet adds nothing.
#if CC_HAS_GAME_SERVICES
#include "game/services/services_types.h"
#endif
#if CC_HAS_GAME_MENUS
#include "game/menus/menus_types.h"
#endif
#if CC_HAS_GAME_COOKING
#include "game/cooking/cooking_types.h"
#endif
#if CC_HAS_GAME_DISHES
#include "game/dishes/dishes_types.h"
#endif

namespace game {

void registerGameTypes(engine::TypeRegistry& registry) {
#if CC_HAS_GAME_SERVICES
    registerServicesTypes(registry);
#endif
#if CC_HAS_GAME_MENUS
    registerMenusTypes(registry);
#endif
#if CC_HAS_GAME_COOKING
    registerCookingTypes(registry);
#endif
#if CC_HAS_GAME_DISHES
    registerDishesTypes(registry);
#endif
    (void)registry;
}

}  // namespace game
