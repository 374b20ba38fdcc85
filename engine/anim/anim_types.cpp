/*
 * Registers the engine's two animation components in the registry the caller passes in.
 */
#include "engine/anim/anim_types.h"

#include "engine/anim/animation_player.h"
#include "engine/anim/particle_burst.h"

namespace engine {

void registerAnimTypes(TypeRegistry& registry) {
    registry.add<AnimationPlayer>();
    registry.add<ParticleBurst>();
}

}  // namespace engine
