/*
 * Adds the component types of the shared services to the type registry, handing the advert types
 * to registerAdsManagerTypes; a new service component needs its own line here.
 */
#include "game/services/services_types.h"

#include "game/services/action_manager.h"
#include "game/services/ads_manager_types.h"
#include "game/services/animation.h"
#include "game/services/game_manager.h"
#include "game/services/navigation_manager.h"
#include "game/services/sound_manager.h"

namespace game {

void registerServicesTypes(engine::TypeRegistry& registry) {
    registry.add<NavigationManager>();
    registry.add<GameManager>();
    registry.add<SoundManager>();
    registry.add<ActionManager>();
    registry.add<animation>();
    registerAdsManagerTypes(registry);
}

}  // namespace game
