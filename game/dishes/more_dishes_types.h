#pragma once
#include "engine/core/reflection.h"

namespace game {

// The stage controllers of the pudding, Manchurian, samosa, spring roll, mooncake, pani puri, dumplings,
// chowmein and noodles stages.
void registerMoreDishesTypes(engine::TypeRegistry& registry);

}  // namespace game
