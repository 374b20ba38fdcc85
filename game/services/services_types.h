#pragma once
// The component types of the game's shared services.
#include "engine/core/reflection.h"

namespace game {

void registerServicesTypes(engine::TypeRegistry& registry);

}  // namespace game
