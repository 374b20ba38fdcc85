#pragma once
#include "engine/core/reflection.h"

namespace engine {

// Adds AudioSource, so content files and tools find it by name.
void registerAudioTypes(TypeRegistry& registry);

}  // namespace engine
