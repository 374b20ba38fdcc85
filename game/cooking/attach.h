#pragma once
#include "engine/core/node.h"

namespace game {

// Makes `what` a child of `to` without moving it on screen: its position, z rotation and scale are
// re-expressed in `to`'s space, so from then on it travels with `to`. (Under a parent turned and scaled
// unevenly the world shape would need a shear, which a node cannot hold; position and turn are kept then.)
void attachKeepingWorld(engine::Node& what, engine::Node& to);

}  // namespace game
