#pragma once
// Finding a node by its exact name the way a player's script means it: the one node of that name active in
// the scene. Test drivers, the autoplay tool and the game's --script runner share these rules, so a script
// that passes in one passes in all.
#include <string>
#include <string_view>

#include "engine/core/scene.h"

namespace engine {

// The one node active in the scene (and not being destroyed) named exactly `name`. Null when there is none
// or more than one, with the reason, naming `name`, in `error` (when given).
Node* findActiveByName(const Scene& scene, std::string_view name, std::string* error);

// The same among nodes that carry a component of type `with` (a press looks only at nodes with a Button, so
// a label named like its button does not make the name ambiguous).
Node* findActiveByName(const Scene& scene, std::string_view name, const TypeInfo& with, std::string* error);

}  // namespace engine
