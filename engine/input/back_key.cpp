/*
 * Offers a back key press to nodes in reverse draw order, so what is drawn last is asked first.
 */
#include "engine/input/back_key.h"

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/draw_order.h"

namespace engine {

namespace {
// Climbs to the root because a node goes down with a dying ancestor even when its own flag is not
// set.
bool leaving(const Node* n) {
    for (; n; n = n->parent()) {
        if (n->pendingDestroy()) return true;
    }
    return false;
}
}  // namespace

bool offerBackKeyToOverlay(Scene& scene) {
    std::vector<Node*> nodes;
    drawOrder(scene, nodes);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        Node* node = *it;
        if (leaving(node)) continue;
        for (int i = 0; i < node->componentCount(); ++i) {
            Component* c = node->component(i);
            auto* handler = dynamic_cast<BackKeyHandler*>(c);
            if (!handler || !c->activeAndEnabled() || c->pendingDestroy()) continue;
            handler->onBackKey();
            // Stops right after the call, as the handler may change the scene while nodes holds
            // raw pointers.
            return true;
        }
    }
    return false;
}

}  // namespace engine
