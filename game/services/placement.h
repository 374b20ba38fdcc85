#pragma once
// World placement helpers for re-parenting a clone without it jumping: the engine's setParent keeps the
// local transform, the services' popups and mini-games keep their world one.
#include "engine/core/node.h"

namespace game {

// Sums of the rotations and products of the scales from the root down to `node`; exact for the 2D turns
// about z and the unrotated scales the game uses.
engine::Vec3 worldRotation(const engine::Node& node);
engine::Vec3 worldScale(const engine::Node& node);

// Moves `node` under `parent` (null: a root) so that its world position, rotation and scale stay.
void setParentKeepingWorld(engine::Node& node, engine::Node* parent);

}  // namespace game
