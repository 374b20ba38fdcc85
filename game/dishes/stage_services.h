#pragma once
// The shared services as the stages reach them. A missing service is a content error: it is logged, naming
// the stage object that asked, and the stage carries on without it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/services/ads_manager.h"
#include "game/services/navigation_manager.h"
#include "game/services/sound_manager.h"

namespace game::dishes {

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

inline void requestAdvert(const engine::Component& caller) {
    if (auto* ads = service<AdsManager>(caller)) ads->ShowAdvert();
}

}  // namespace game::dishes
