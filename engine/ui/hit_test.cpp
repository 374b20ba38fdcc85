/*
 * Takes a world point back into a node's own space and compares it with the layout rectangle
 * there, so turned, scaled and mirrored nodes need no case of their own. A press is resolved by
 * walking the draw order from the last item to the first and stopping at the first raycast target
 * that holds the point. The single-node queries work out the world matrix themselves, while the
 * walk uses the one stored with each draw item.
 */
#include "engine/ui/hit_test.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
struct LocalBox {
    float left, bottom, right, top;
};

LocalBox localBox(const RectData& r) {
    // The pivot is the local origin: with pivot (0.5, 0.5) and size 100 by 40 the box runs from
    // (-50, -20) to (50, 20). A width of -100 gives left 50 and right -50, so callers cannot count
    // on left being the smaller.
    const float left = -r.pivot.x * r.size.x;
    const float bottom = -r.pivot.y * r.size.y;
    return {left, bottom, left + r.size.x, bottom + r.size.y};
}

// Squashed transforms are skipped rather than inverted, since Affine2::inverse answers them with identity.
constexpr float kFlat = 1e-9f;

bool rectContainsThrough(const Node& node, const Affine2& m, Vec2 world) {
    if (!node.rect) return false;
    if (std::abs(m.determinant()) < kFlat) return false;
    const Vec2 p = m.inverse().apply(world);
    const LocalBox b = localBox(*node.rect);
    // Sizes may be negative in content; compare against the ordered bounds.
    return p.x >= std::min(b.left, b.right) && p.x <= std::max(b.left, b.right) &&
           p.y >= std::min(b.bottom, b.top) && p.y <= std::max(b.bottom, b.top);
}
}  // namespace

std::optional<std::array<Vec2, 4>> worldCorners(const Node& node) {
    if (!node.rect) return std::nullopt;
    const LocalBox b = localBox(*node.rect);
    const Affine2 m = node.worldMatrix();
    return std::array<Vec2, 4>{m.apply({b.left, b.bottom}), m.apply({b.left, b.top}),
                               m.apply({b.right, b.top}), m.apply({b.right, b.bottom})};
}

bool rectContains(const Node& node, Vec2 world) {
    return node.rect && rectContainsThrough(node, node.worldMatrix(), world);
}

bool isRaycastTarget(const Node& node) {
    if (!node.rect) return false;
    for (int i = 0; i < node.componentCount(); ++i) {
        const Component* c = node.component(i);
        if (!c->enabled() || c->pendingDestroy()) continue;
        if (const auto* image = dynamic_cast<const Image*>(c)) {
            // An Image with the flag off does not settle the answer: the loop goes on, and a
            // Button or Text on the same node still makes it a target.
            if (image->raycastTarget) return true;
        } else if (dynamic_cast<const Text*>(c) || dynamic_cast<const Button*>(c)) {
            return true;
        }
    }
    return false;
}

UiHit uiHitTest(const Scene& scene, Vec2 world) {
    thread_local auto* kept = new std::vector<DrawItem>;  // as draw_order.cpp's, for the same reason
    std::vector<DrawItem>& order = *kept;
    drawOrder(scene, order);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Node* node = it->node;
        if (!isRaycastTarget(*node) || !rectContainsThrough(*node, it->world, world)) continue;
        UiHit hit{node, nullptr};
        // The climb starts at the node itself and stops at the first button. Finding none still
        // counts as a hit, so a plain picture covers the buttons drawn beneath it.
        for (Node* n = node; n && !hit.button; n = n->parent()) hit.button = n->getComponent<Button>();
        return hit;
    }
    return {};
}

}  // namespace engine
