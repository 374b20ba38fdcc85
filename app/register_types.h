#pragma once
// Every component type the game's content may name: the engine's and the game's own.
#include "engine/core/reflection.h"

namespace app {

void registerAllTypes(engine::TypeRegistry& registry);

}  // namespace app
