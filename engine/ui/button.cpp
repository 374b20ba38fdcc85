#include "engine/ui/button.h"

#include "engine/core/binding.h"

namespace engine {

bool Button::press() {
    if (!pressable()) return false;
    invokeAll(onClick, "button '" + node()->name() + "'");
    return true;
}

}  // namespace engine
