#include "engine/ui/draw_order.h"

#include <algorithm>

#include "engine/ui/canvas.h"

namespace engine {

namespace {
struct Entry {
    DrawItem item;
    int order;
};

// Most nodes are not rotated; skipping the four trigonometric calls of localMatrix for them is most of the
// walk's cost. The result is the same (the draw order test compares against worldMatrix).
Affine2 localOf(const Node& node) {
    if (node.rotation == Vec3{}) {
        return {node.scale.x, 0, 0, node.scale.y, node.localPosition.x, node.localPosition.y};
    }
    return node.localMatrix();
}

void collect(Node& node, const Affine2& parentWorld, bool matrices, bool underCanvas, int order,
             std::vector<Entry>& out) {
    if (!node.activeInScene() || node.pendingDestroy()) return;
    if (!underCanvas) {
        if (const Canvas* canvas = node.getComponent<Canvas>(); canvas && canvas->enabled()) {
            underCanvas = true;
            order = canvas->sortingOrder;
        }
    }
    const Affine2 world = matrices ? parentWorld * localOf(node) : Affine2{};
    out.push_back({{&node, world}, order});
    for (int i = 0; i < node.childCount(); ++i)
        collect(*node.child(i), world, matrices, underCanvas, order, out);
}

// Kept between calls: the renderer asks every frame and hit testing on every pointer event. One per thread,
// never freed: a thread_local with a destructor is registered with the dynamic loader on first use, and
// that waits while another thread opens a library (the sound device's takes 10 ms at the start).
std::vector<Entry>& sortedEntries(const Scene& scene, bool matrices) {
    thread_local auto* kept = new std::vector<Entry>;
    std::vector<Entry>& entries = *kept;
    entries.clear();
    for (const auto& root : scene.roots()) collect(*root, Affine2{}, matrices, false, 0, entries);
    const bool oneOrder = std::all_of(entries.begin(), entries.end(),
                                      [&](const Entry& e) { return e.order == entries.front().order; });
    if (!oneOrder) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.order < b.order; });
    }
    return entries;
}
}  // namespace

int canvasOrder(const Node& node) {
    int order = 0;
    for (const Node* n = &node; n; n = n->parent()) {
        if (const Canvas* canvas = n->getComponent<Canvas>(); canvas && canvas->enabled())
            order = canvas->sortingOrder;
    }
    return order;
}

void drawOrder(const Scene& scene, std::vector<DrawItem>& out) {
    out.clear();
    const std::vector<Entry>& entries = sortedEntries(scene, true);
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.item);
}

void drawOrder(const Scene& scene, std::vector<Node*>& out) {
    out.clear();
    const std::vector<Entry>& entries = sortedEntries(scene, false);
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.item.node);
}

std::vector<Node*> drawOrder(const Scene& scene) {
    std::vector<Node*> out;
    drawOrder(scene, out);
    return out;
}

}  // namespace engine
