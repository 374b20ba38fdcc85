#pragma once
#include "engine/core/reflection.h"

namespace engine {

// Adds Camera, so content files and tools find it by name.
void registerPlatformTypes(TypeRegistry& registry);

}  // namespace engine
