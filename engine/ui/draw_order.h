#pragma once
// Draw order, shared by the renderer and hit testing so that what is seen on top is what is touched.
//
// Tree order over the scene's roots: later roots and later siblings on top, a child above its parent. A
// Canvas's sortingOrder then lifts or lowers its whole subtree as one block (higher on top); blocks of equal
// order keep tree order, and nodes under no canvas count as order 0. Only the outermost enabled Canvas of a
// subtree sets its order, so a canvas stays in one piece.
#include <vector>

#include "engine/core/scene.h"

namespace engine {

struct DrawItem {
    Node* node;
    Affine2 world;  // node.worldMatrix(), worked out on the way down instead of once per node from the root
};

// Every node active in the scene and not being destroyed, bottom first. `out` is cleared first; passing the
// same vector each frame keeps its memory.
void drawOrder(const Scene& scene, std::vector<DrawItem>& out);
void drawOrder(const Scene& scene, std::vector<Node*>& out);
std::vector<Node*> drawOrder(const Scene& scene);

// The sortingOrder of the node's outermost enabled Canvas (0 under none): the layer it is drawn in.
int canvasOrder(const Node& node);

// Calls `f(Node&)` for each node of drawOrder, bottom first. The list is taken before the first call, so `f`
// may change the tree.
template <class F>
void forEachInDrawOrder(const Scene& scene, F&& f) {
    std::vector<Node*> nodes;
    drawOrder(scene, nodes);
    for (Node* node : nodes) f(*node);
}

}  // namespace engine
