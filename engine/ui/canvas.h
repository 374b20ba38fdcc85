#pragma once
// Canvas: the root of a screen's user interface, drawn through its rendering camera.
#include "engine/core/node.h"
#include "engine/platform/camera.h"

namespace engine {

class Canvas : public ComponentOf<Canvas> {
public:
    static constexpr const char* kTypeName = "Canvas";
    static void reflect(TypeBuilder<Canvas>& t) {
        t.field("worldCamera", &Canvas::worldCamera).field("sortingOrder", &Canvas::sortingOrder);
    }
    Ref<Camera> worldCamera;  // the rendering camera; the main camera when unset
    int sortingOrder = 0;
};

}  // namespace engine
