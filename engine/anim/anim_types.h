#pragma once
#include "engine/core/reflection.h"

namespace engine {

// Adds AnimationPlayer and ParticleBurst, so content files and tools find them by name.
void registerAnimTypes(TypeRegistry& registry);

}  // namespace engine
