#pragma once
// Where a node is turned in the world, for a clone made at the origin that should face as its maker does
// (re-parenting that keeps the world placement is the engine's: Node::setParent(parent, engine::keepWorld)).
#include "engine/core/node.h"

namespace game {

// The sum of the rotations from the root down to `node`; exact for the 2D turns about z the game uses.
engine::Vec3 worldRotation(const engine::Node& node);

}  // namespace game
