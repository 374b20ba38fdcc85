#pragma once
// The home button every screen but the main menu gets: the kit's orange round button with a house, in the
// top left corner, where no stage puts a tool or a button. Pressing it calls NavigationManager.GoHome.
#include "engine/core/math.h"
#include "engine/core/node.h"

namespace game {

inline constexpr const char* kHomeButtonName = "homeButton";
inline constexpr const char* kHomeButtonPicture = "art/kit/buttons/home.svg";
// In the screen's own units (1024 × 768 around its centre): 64 units in from the left and the top.
inline constexpr engine::Vec2 kHomeButtonPos{-448, 320};
inline constexpr engine::Vec2 kHomeButtonSize{104, 104};

// Adds the button as the last child of `screen`, bound to the navigation on `navigation`; returns it.
engine::Node* addHomeButton(engine::Node& screen, engine::Node& navigation);

}  // namespace game
