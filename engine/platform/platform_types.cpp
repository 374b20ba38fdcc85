/*
 * Registers the camera component with the type registry.
 */
#include "engine/platform/platform_types.h"

#include "engine/platform/camera.h"

namespace engine {

void registerPlatformTypes(TypeRegistry& registry) {
    registry.add<Camera>();
}

}  // namespace engine
