#pragma once
#include "engine/core/reflection.h"

namespace engine {

// Adds Canvas, Image, Text and Button, so content files and tools find them by name.
void registerUiTypes(TypeRegistry& registry);

}  // namespace engine
