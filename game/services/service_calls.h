#pragma once
// The shared services as the screens and the stages reach them. A missing service is a content error: it is
// logged once per call, naming the object that asked, and the caller carries on without it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/services/ads_manager.h"
#include "game/services/navigation_manager.h"
#include "game/services/sound_manager.h"

namespace game {

template <class Service>
Service* service(const engine::Component& caller) {
    Service* found = Service::instance();
    if (!found) {
        engine::log::error(std::string(caller.type().name) + " on '" + caller.node()->name() + "': no " +
                           Service::kTypeName + " in the scene");
    }
    return found;
}

inline void playClick(const engine::Component& caller) {
    if (auto* sound = service<SoundManager>(caller)) sound->PlayButtonClickSound();
}

inline void navigate(const engine::Component& caller, GameScene scene) {
    if (auto* navigation = service<NavigationManager>(caller)) navigation->SetGameScene(scene);
}

inline void requestAdvert(const engine::Component& caller) {
    if (auto* ads = service<AdsManager>(caller)) ads->ShowAdvert();
}

// The name of the control the player just pressed; empty when none.
std::string pressedName(const engine::Component& caller);

}  // namespace game
