#pragma once
// The dishes a child can play now, as the dish selection pictures them: what a house advert may show as
// "another yummy dish" without promising one that is not there yet.
#include <string>
#include <vector>

#include "game/services/navigation_manager.h"

namespace game {

// The picture on the dish selection's button ("dish" child of the button) of every dish value whose stage is
// authored in the navigation's day arrays; each once, sorted. Follows the content: authoring a stage adds its
// dish, nothing to edit here. Empty without a dish selection template.
std::vector<std::string> playableDishPictures(const NavigationManager& navigation);

}  // namespace game
