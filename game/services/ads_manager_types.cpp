/*
 * Registers the advert service and its hand-test panel with the engine's type registry, each as a
 * component type.
 */
#include "game/services/ads_manager_types.h"

#include "engine/core/reflection.h"
#include "game/services/ads_manager.h"
#include "game/services/ads_test_scene_script.h"

namespace game {

void registerAdsManagerTypes(engine::TypeRegistry& registry) {
    registry.add<AdsManager>();
    registry.add<AdsTestSceneScript>();
}

}  // namespace game
