/*
 * Registers the interface's component types, one call each; a new type needs its own line here.
 */
#include "engine/ui/ui_types.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

void registerUiTypes(TypeRegistry& registry) {
    registry.add<Canvas>();
    registry.add<Image>();
    registry.add<Text>();
    registry.add<Button>();
}

}  // namespace engine
