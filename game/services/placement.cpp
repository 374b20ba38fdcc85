/*
 * Sums a node's rotation with its ancestors': 30 about z under 60 gives 90.
 */
#include "game/services/placement.h"

namespace game {

engine::Vec3 worldRotation(const engine::Node& node) {
    engine::Vec3 sum = node.rotation;
    for (const engine::Node* p = node.parent(); p; p = p->parent()) sum = sum + p->rotation;
    return sum;
}

}  // namespace game
