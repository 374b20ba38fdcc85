/*
 * Enters the audio component type in the registry the caller passes.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_source.h"

namespace engine {

void registerAudioTypes(TypeRegistry& registry) {
    registry.add<AudioSource>();
}

}  // namespace engine
