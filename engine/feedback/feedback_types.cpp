/*
 * Registers the Feedback component type with the given registry.
 */
#include "engine/feedback/feedback_types.h"

#include "engine/feedback/feedback.h"

namespace engine {

void registerFeedbackTypes(TypeRegistry& registry) {
    registry.add<Feedback>();
}

}  // namespace engine
