/*
 * Walks the dish button table and looks each button up in the selection template, collecting a
 * picture only where the stage can be opened and the button carries one.
 */
#include "game/menus/dish_pictures.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "game/menus/dish_buttons.h"

namespace game {

std::vector<std::string> playableDishPictures(const NavigationManager& navigation) {
    std::vector<std::string> pictures;
    const engine::Node* selection = navigation.Selection.get();
    if (!selection) return pictures;
    for (const DishButton& button : kDishButtons) {
        if (!navigation.templateFor(button.stage)) continue;
        const engine::Node* node = selection->findDescendant(button.name);
        const engine::Node* dish = node ? node->findChild("dish") : nullptr;
        const auto* image = dish ? dish->getComponent<engine::Image>() : nullptr;
        if (image && !image->picture.empty()) pictures.push_back(image->picture);
    }
    // std::unique drops only neighbouring repeats, so the sort has to come first: b, a, b becomes
    // a, b, b and then a, b.
    std::sort(pictures.begin(), pictures.end());
    pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
    return pictures;
}

}  // namespace game
