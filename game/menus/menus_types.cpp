/*
 * Adds the component types of the menus to the registry it is given; a new menu component needs a
 * line here too.
 */
#include "game/menus/menus_types.h"

#include "game/menus/coin_balance.h"
#include "game/menus/day_selection_script.h"
#include "game/menus/lock_unlock_script.h"
#include "game/menus/main_menu_manager.h"
#include "game/menus/parents_corner.h"
#include "game/menus/selection_script.h"
#include "game/menus/start_scene.h"

namespace game {

void registerMenusTypes(engine::TypeRegistry& registry) {
    registry.add<LockUnlockScript>();
    registry.add<daySelectionScript>();
    registry.add<SelectionScript>();
    registry.add<StartScene>();
    registry.add<MainMenuManager>();
    registry.add<ParentsCorner>();
    registry.add<CoinBalance>();
    // No include above bears this type's name; its declaration comes in through one of the others.
    registry.add<FlyingCoin>();
}

}  // namespace game
