/*
 * Finds a scene's main camera by a depth-first walk of its nodes, and converts points between the
 * logical display and the world around a camera's node.
 */
#include "engine/platform/camera.h"

#include "engine/core/scene.h"

namespace engine {

namespace {
Camera* firstCamera(const Node& node, bool tagged) {
    // Skips the whole subtree, not just this node.
    if (!node.activeInScene() || node.pendingDestroy()) return nullptr;
    if (auto* c = node.getComponent<Camera>(); c && c->enabled() && (!tagged || node.tag() == "MainCamera")) {
        return c;
    }
    for (int i = 0; i < node.childCount(); ++i) {
        if (Camera* c = firstCamera(*node.child(i), tagged)) return c;
    }
    return nullptr;
}
}  // namespace

Camera* Camera::main(const Scene& scene) {
    // The tagged pass covers all roots first, so a tagged camera under the last root beats an
    // untagged one under the first.
    for (bool tagged : {true, false}) {
        for (const auto& root : scene.roots()) {
            if (Camera* c = firstCamera(*root, tagged)) return c;
        }
    }
    return nullptr;
}

Vec2 Camera::screenToWorld(Vec2 screen) const {
    // World units per logical pixel: a size of 192 gives 0.5, so screen x 1024 lies 256 units
    // right of the centre.
    const float unit = orthographicSize / (kLogicalHeight / 2.0f);
    const Vec3 centre = node()->position();
    return {centre.x + (screen.x - kLogicalWidth / 2.0f) * unit,
            centre.y + (kLogicalHeight / 2.0f - screen.y) * unit};
}

Vec2 Camera::worldToScreen(Vec2 world) const {
    const float unit = orthographicSize / (kLogicalHeight / 2.0f);
    const Vec3 centre = node()->position();
    return {(world.x - centre.x) / unit + kLogicalWidth / 2.0f,
            kLogicalHeight / 2.0f - (world.y - centre.y) / unit};
}

}  // namespace engine
