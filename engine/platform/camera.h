#pragma once
// Camera: what part of the world the display shows. The main camera is the first active one tagged
// "MainCamera" (else the first active camera at all).
#include "engine/core/node.h"
#include "engine/platform/display.h"

namespace engine {

class Scene;

class Camera : public ComponentOf<Camera> {
public:
    static constexpr const char* kTypeName = "Camera";
    static void reflect(TypeBuilder<Camera>& t) {
        t.field("orthographic", &Camera::orthographic)
            .field("orthographicSize", &Camera::orthographicSize)
            .field("background", &Camera::background);
    }

    bool orthographic = true;
    float orthographicSize = kLogicalHeight / 2.0f;  // half the height of the view, in world units
    Color background{0.49f, 0.78f, 0.94f, 1};

    static Camera* main(const Scene& scene);

    // Logical display point (top left origin, y down) to world point, and back.
    Vec2 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec2 world) const;
};

}  // namespace engine
