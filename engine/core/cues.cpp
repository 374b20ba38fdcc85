/*
 * Gets the scene's own Cues system, registered under the Events phase.
 */
#include "engine/core/cues.h"

namespace engine {

Cues& Cues::of(Scene& scene) {
    return scene.ownedSystem<Cues>(Phase::Events);
}

}  // namespace engine
