#pragma once
#include "engine/core/reflection.h"

namespace engine {

// Adds Feedback, so content files and tools find it by name.
void registerFeedbackTypes(TypeRegistry& registry);

}  // namespace engine
