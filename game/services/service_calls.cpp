/*
 * Reads the selected control's name from the caller's scene, or gives an empty string without a
 * scene.
 */
#include "game/services/service_calls.h"

#include "engine/core/scene.h"
#include "engine/ui/selection.h"

namespace game {

std::string pressedName(const engine::Component& caller) {
    engine::Scene* scene = caller.scene();
    return scene ? engine::UiSelection::of(*scene).selectedName() : std::string();
}

}  // namespace game
