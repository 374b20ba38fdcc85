#include "engine/ui/button.h"

#include "engine/core/binding.h"
#include "engine/core/scene.h"
#include "engine/ui/selection.h"

namespace engine {

bool Button::press() {
    if (!pressable()) return false;
    // Selected first: the bound handlers read the selected control's name to know who called them.
    UiSelection::of(*node()->scene()).select(node());
    invokeAll(onClick, "button '" + node()->name() + "'");
    return true;
}

}  // namespace engine
