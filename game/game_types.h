#pragma once
// Every component type of the game, for content files and tools.
#include "engine/core/reflection.h"

namespace game {

void registerGameTypes(engine::TypeRegistry& registry);

}  // namespace game
