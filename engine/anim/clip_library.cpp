#include "engine/anim/clip_library.h"

#include "engine/core/log.h"

namespace engine {

// The library takes no part in the frame; the phase only satisfies ownedSystem.
ClipLibrary& ClipLibrary::of(Scene& scene) {
    return scene.ownedSystem<ClipLibrary>(Phase::Events);
}

std::shared_ptr<const Clip> ClipLibrary::get(std::string_view contentPath) {
    if (auto it = clips_.find(contentPath); it != clips_.end()) return it->second;
    std::string error;
    std::shared_ptr<const Clip> clip = loadClip(contentPath, &error);
    if (!clip) log::error("anim: " + error);
    clips_.emplace(std::string(contentPath), clip);
    return clip;
}

}  // namespace engine
