/*
 * Keeps a scene's latest valid resolution request until it is taken.
 */
#include "engine/platform/screen.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

Screen& Screen::of(Scene& scene) {
    return scene.ownedSystem<Screen>(Phase::Events);
}

void Screen::setResolution(int width, int height, bool fullScreen) {
    // A refused size leaves an earlier pending request in place.
    if (width <= 0 || height <= 0) {
        log::warning("screen: resolution " + std::to_string(width) + " x " + std::to_string(height) +
                     " refused; both sides must be positive");
        return;
    }
    pending_ = Resolution{width, height, fullScreen};
}

std::optional<Resolution> Screen::takeResolutionRequest() {
    // Copied before the reset, so each request is handed over once and a repeated call returns
    // empty.
    std::optional<Resolution> taken = pending_;
    pending_.reset();
    return taken;
}

}  // namespace engine
