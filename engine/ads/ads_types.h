#pragma once
#include "engine/core/reflection.h"

namespace engine {

// Adds HouseAdvertScreen, so the close button's binding and tools find it by name.
void registerAdsTypes(TypeRegistry& registry);

}  // namespace engine
