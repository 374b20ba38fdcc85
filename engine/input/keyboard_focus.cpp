/*
 * Works out which nodes keyboard focus can step through and in what order. focusTargets walks the
 * scene in draw order, keeps a node unless a hit test at its centre rules it out, then sorts the
 * kept ones into rows by display position. canBeDragged and canBeTapped decide whether a collider
 * is a piece. Nothing is cached between calls, and the raw pointers returned hold only while those
 * nodes live.
 */
#include "engine/input/keyboard_focus.h"

#include <algorithm>

#include "engine/input/handlers.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/hit_test.h"

namespace engine {

namespace {

// Destroying a node marks that node alone, so a child of a doomed parent is found only by walking
// up.
bool leaving(const Node* n) {
    for (; n; n = n->parent()) {
        if (n->pendingDestroy()) return true;
    }
    return false;
}

bool inside(const Node& node, const Node* root) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (n == root) return true;
    }
    return false;
}

Vec2 centreOf(const Node& node) {
    const Vec3 p = node.position();
    return {p.x, p.y};
}

// No raycast target of a higher layer lies over the point.
bool uncovered(const Scene& scene, const Node& node) {
    // Equal order passes, since the hit may be the node itself or something on its own layer.
    const UiHit ui = uiHitTest(scene, centreOf(node));
    return !ui || canvasOrder(*ui.node) <= canvasOrder(node);
}

}  // namespace

bool canBeDragged(const Node& node) {
    if (!node.activeInScene() || leaving(&node)) return false;
    for (int i = 0; i < node.componentCount(); ++i) {
        const Component* c = node.component(i);
        if (dynamic_cast<const DragHandler*>(c) && c->activeAndEnabled() && !c->pendingDestroy()) return true;
    }
    return false;
}

bool canBeTapped(const Node& node) {
    if (!node.activeInScene() || leaving(&node)) return false;
    for (int i = 0; i < node.componentCount(); ++i) {
        const Component* c = node.component(i);
        if (dynamic_cast<const TapHandler*>(c) && c->activeAndEnabled() && !c->pendingDestroy()) return true;
    }
    return false;
}

std::vector<Node*> focusTargets(const Scene& scene, const Node* lifted) {
    struct Target {
        Node* node;
        Vec2 at;  // display point
    };
    std::vector<Target> found;
    forEachInDrawOrder(scene, [&](Node& node) {
        if (leaving(&node)) return;
        bool take = false;
        if (const Button* b = node.getComponent<Button>(); b && b->pressable() && isRaycastTarget(node)) {
            // A button whose centre is covered by another is dropped, and is not tried as a
            // collider either.
            take = uiHitTest(scene, centreOf(node)).button == b;
        } else if (const Collider2D* c = node.getComponent<Collider2D>(); c && c->activeAndEnabled()) {
            const bool piece = canBeDragged(node) || canBeTapped(node);
            // This bars the lifted piece and its children only as places; they can still enter as
            // pieces.
            const bool place = lifted && !inside(node, lifted);
            take = (piece || place) && uncovered(scene, node);
        }
        if (take) found.push_back({&node, worldToScreen(scene, centreOf(node))});
    });
    std::stable_sort(found.begin(), found.end(),
                     [](const Target& a, const Target& b) { return a.at.y < b.at.y; });
    // Rows: a run of centres that starts less than kRowHeight above its last one.
    for (std::size_t start = 0; start < found.size();) {
        // Distance is measured from the row's first centre, so rows cannot chain: with y at 100,
        // 140 and 150, 140 joins (40 < 48) but 150 starts a new row (50).
        std::size_t end = start + 1;
        while (end < found.size() && found[end].at.y - found[start].at.y < kRowHeight) ++end;
        std::stable_sort(found.begin() + static_cast<std::ptrdiff_t>(start),
                         found.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Target& a, const Target& b) { return a.at.x < b.at.x; });
        start = end;
    }
    std::vector<Node*> out;
    out.reserve(found.size());
    for (const Target& t : found) out.push_back(t.node);
    return out;
}

}  // namespace engine
