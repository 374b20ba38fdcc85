/*
 * Gives a scene the grown-up gate unless it already has a presenter, so repeated attach() calls
 * change nothing.
 */
#include "engine/backend/backend.h"

#include "engine/backend/grown_up_gate.h"
#include "engine/platform/application.h"

namespace engine {

void Backend::attach(Scene& scene) {
    if (!Application::of(scene).hasGatePresenter()) useGrownUpGate(scene);
}

void registerBackendTypes(TypeRegistry& registry) {
    registry.add<GrownUpGate>();
}

}  // namespace engine
