#pragma once
// Hit testing of the user interface against layout rectangles, in draw order (engine/ui/draw_order.h).
#include <array>
#include <optional>

#include "engine/core/scene.h"

namespace engine {

class Button;

// The four corners of a node's layout rectangle in world space: bottom left, top left, top right, bottom
// right of the rectangle as laid out (rotation, scale and mirroring move them). Nothing when the node has
// no rectangle.
std::optional<std::array<Vec2, 4>> worldCorners(const Node& node);

// Whether the world point lies inside (or on the edge of) the node's layout rectangle. False without a
// rectangle, and for a node squashed to nothing (a zero scale, a quarter turn about x or y).
bool rectContains(const Node& node, Vec2 world);

// A node takes part in hit testing when it has a layout rectangle and an enabled raycast target: an Image
// with raycastTarget set, a Text, or a Button.
bool isRaycastTarget(const Node& node);

struct UiHit {
    Node* node = nullptr;      // the topmost raycast target under the point
    Button* button = nullptr;  // the Button on it or on its nearest parent that has one; may be unpressable
    explicit operator bool() const { return node != nullptr; }
};

// The topmost node active in the scene whose rectangle holds the point and that is a raycast target, and the
// button that takes a press there. The nearest button is taken even when it is disabled or not interactable,
// so a greyed-out button swallows the press instead of passing it to a button behind or around it.
UiHit uiHitTest(const Scene& scene, Vec2 world);

}  // namespace engine
