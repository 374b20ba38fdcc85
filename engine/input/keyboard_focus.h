#pragma once
// What keyboard play can reach on the screen as it is now, in reading order: rows from the top of the
// display down, each left to right (centres less than kRowHeight apart share a row). Reachable means a
// finger at its centre would reach it: a pressable button that takes the press there, a piece whose drag or
// tap handler is enabled and that no higher layer (an advert, the grown-up gate) covers. While a piece is
// lifted the list also holds every other collider it could be put on.
#include <vector>

#include "engine/core/scene.h"

namespace engine {

inline constexpr float kRowHeight = 48;  // logical display pixels

std::vector<Node*> focusTargets(const Scene& scene, const Node* lifted);

// Whether the node has a drag handler that is enabled on a node active in the scene.
bool canBeDragged(const Node& node);
// The same for a tap handler.
bool canBeTapped(const Node& node);

}  // namespace engine
