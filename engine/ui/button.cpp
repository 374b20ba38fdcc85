#include "engine/ui/button.h"

#include "engine/core/binding.h"
#include "engine/core/cues.h"
#include "engine/core/scene.h"
#include "engine/ui/selection.h"

namespace engine {

bool Button::press() {
    if (!pressable()) {
        // A button the child can see but that is not ready (a locked day) answers with a "not yet".
        if (node()->activeInScene() && !pendingDestroy()) tellCue(node()->scene(), Cue::NotYet, node());
        return false;
    }
    // Selected first: the bound handlers read the selected control's name to know who called them.
    UiSelection::of(*node()->scene()).select(node());
    invokeAll(onClick, "button '" + node()->name() + "'");
    tellCue(node()->scene(), Cue::Progress, node());
    return true;
}

}  // namespace engine
