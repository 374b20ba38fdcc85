#pragma once
// Button: a control whose press selects it and then calls its bindings in order. A button that is not
// interactable, disabled, or not active in the scene ignores presses.
#include <vector>

#include "engine/core/node.h"

namespace engine {

class Button : public ComponentOf<Button> {
public:
    static constexpr const char* kTypeName = "Button";
    static void reflect(TypeBuilder<Button>& t) {
        t.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
    }

    bool interactable = true;
    std::vector<MethodBinding> onClick;

    bool pressable() const { return interactable && activeAndEnabled() && !pendingDestroy(); }
    // What enabling a button means to a recipe: it reacts to presses from now on, whichever of its two flags
    // the content left off.
    void makePressable() {
        interactable = true;
        setEnabled(true);
    }
    // Returns whether the press was taken.
    bool press();
};

}  // namespace engine
