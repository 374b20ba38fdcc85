/*
 * Fills a registry by calling the register function of each engine module, then the game's and the
 * demo's. run() does this on a second thread while the renderer starts, and waits for it to finish
 * before the content is read.
 */
#include "app/register_types.h"

#include "app/demo_components.h"
#include "engine/ads/ads_types.h"
#include "engine/anim/anim_types.h"
#include "engine/audio/audio_types.h"
#include "engine/backend/backend.h"
#include "engine/feedback/feedback_types.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform_types.h"
#include "engine/ui/ui_types.h"
#include "game/game_types.h"

namespace app {

void registerAllTypes(engine::TypeRegistry& registry) {
    engine::registerPlatformTypes(registry);
    engine::registerUiTypes(registry);
    engine::registerPhysicsTypes(registry);
    engine::registerAnimTypes(registry);
    engine::registerAudioTypes(registry);
    engine::registerFeedbackTypes(registry);
    engine::registerAdsTypes(registry);
    engine::registerBackendTypes(registry);
    game::registerGameTypes(registry);
    registerDemoTypes(registry);
}

}  // namespace app
