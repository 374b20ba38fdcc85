#pragma once
// The component types of the menus: the intro, the main menu, the day and dish selections, day unlocking.
#include "engine/core/reflection.h"

namespace game {

void registerMenusTypes(engine::TypeRegistry& registry);

}  // namespace game
