/*
 * Reads the name of the selected UI element, or an empty string for a component without a scene.
 */
#include "game/menus/menu_services.h"

#include "engine/core/scene.h"
#include "engine/ui/selection.h"

namespace game::menus {

std::string pressedName(const engine::Component& caller) {
    engine::Scene* scene = caller.scene();
    return scene ? engine::UiSelection::of(*scene).selectedName() : std::string();
}

}  // namespace game::menus
