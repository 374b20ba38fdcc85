#pragma once
#include "engine/core/reflection.h"

namespace game {

// ApplicatorListener, eating and counter.
void registerCookingTypes(engine::TypeRegistry& registry);

}  // namespace game
