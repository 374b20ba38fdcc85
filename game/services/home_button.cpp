/*
 * Builds a screen's home button in code: node, picture and click binding.
 */
#include "game/services/home_button.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game {

engine::Node* addHomeButton(engine::Node& screen, engine::Node& navigation) {
    engine::Node* button = screen.createChild(kHomeButtonName);
    button->localPosition = {kHomeButtonPos.x, kHomeButtonPos.y, 0};
    button->rect = engine::RectData{kHomeButtonSize, {0.5f, 0.5f}};
    button->addComponent<engine::Image>()->picture = kHomeButtonPicture;
    // The binding finds its method by text, so the string must match the type name and the method
    // name registered in NavigationManager::reflect.
    button->addComponent<engine::Button>()->onClick.push_back(
        engine::MethodBinding{engine::Ref<engine::Node>(&navigation), "NavigationManager.GoHome"});
    return button;
}

}  // namespace game
