#pragma once
#include "engine/core/reflection.h"

namespace game {

// Adds the dish stage controllers.
void registerDishesTypes(engine::TypeRegistry& registry);

}  // namespace game
