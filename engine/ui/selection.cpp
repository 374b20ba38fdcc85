/*
 * Fetches a scene's selection system and reads the selected node's name, empty when no node is
 * held.
 */
#include "engine/ui/selection.h"

namespace engine {

UiSelection& UiSelection::of(Scene& scene) {
    return scene.ownedSystem<UiSelection>(Phase::Input);
}

std::string UiSelection::selectedName() const {
    const Node* node = selected();
    return node ? node->name() : std::string();
}

}  // namespace engine
