/*
 * Warns about touch targets that are too small and buttons that sit too close together. One walk
 * over a template's tree lists its buttons and draggable pieces as boxes in the root's space,
 * parents before children. The size test then takes the boxes one by one and the gap test takes
 * them in pairs, leaning on the tree order to tell a backdrop from a neighbour. Warnings are
 * appended to the caller's list, and nothing is kept between calls.
 */
#include "tools/content_check/target_sizes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "game/cooking/applicator_listener.h"

namespace {

// Here y grows upwards. width, height, contains and gap rely on left <= right and bottom <= top,
// which through() sees to.
struct Box {
    float left, bottom, right, top;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

struct Target {
    // Points into the tree being checked, so a Target must not outlive it.
    const engine::Node* node;
    int component;  // the Button or the collider, for the JSON path
    Box box;        // in the template root's space
    bool pressable;
    bool shown;  // active as authored, with every parent up to the root
};

// The upright box round the rectangle's four transformed corners. Two corners would not do once a
// node is turned: a 100 x 100 square at 45 degrees needs a box about 141 on a side. Mirroring
// scales are covered too, since min and max sort the corners.
Box through(const engine::Affine2& m, float l, float b, float r, float t) {
    const engine::Vec2 c[4] = {m.apply({l, b}), m.apply({l, t}), m.apply({r, t}), m.apply({r, b})};
    Box out{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const engine::Vec2& p : c) {
        out.left = std::min(out.left, p.x);
        out.right = std::max(out.right, p.x);
        out.bottom = std::min(out.bottom, p.y);
        out.top = std::max(out.top, p.y);
    }
    return out;
}

// Falls back to 0 for a component the node does not hold; collect only passes components it has
// just got from the same node.
int indexOf(const engine::Node& node, const engine::Component* c) {
    for (int i = 0; i < node.componentCount(); ++i) {
        if (node.component(i) == c) return i;
    }
    return 0;
}

// `m` already includes this node's own matrix, so a child gets m times its local one. Below an
// inactive node `shown` stays false, yet the targets there are still listed, because the size test
// wants them.
void collect(const engine::Node& node, const engine::Affine2& m, bool shown, std::vector<Target>& out) {
    shown = shown && node.activeSelf();
    if (const auto* button = node.getComponent<engine::Button>(); button && node.rect) {
        const engine::RectData& r = *node.rect;
        // The pivot is the node's origin as a fraction of its size: pivot 0.5 and width 200 put
        // the left edge at -100 and the right one at 100.
        const float l = -r.pivot.x * r.size.x, b = -r.pivot.y * r.size.y;
        out.push_back(
            {&node, indexOf(node, button), through(m, l, b, l + r.size.x, b + r.size.y), true, shown});
    }
    if (node.getComponent<game::ApplicatorListener>()) {
        if (const auto* c = node.getComponent<engine::Collider2D>()) {
            const engine::Vec2 half = c->shape == engine::ColliderShape::Circle
                                          ? engine::Vec2{c->radius, c->radius}
                                          : engine::Vec2{std::abs(c->size.x) / 2, std::abs(c->size.y) / 2};
            out.push_back({&node, indexOf(node, c),
                           through(m, c->offset.x - half.x, c->offset.y - half.y, c->offset.x + half.x,
                                   c->offset.y + half.y),
                           false, shown});
        }
    }
    for (int i = 0; i < node.childCount(); ++i) {
        const engine::Node& child = *node.child(i);
        collect(child, m * child.localMatrix(), shown, out);
    }
}

// Climbs from the node to the root, so each step goes in front of the path so far. Component 1 of
// the first child of the root's third child gives rootWhere +
// ".children[2].children[0].components[1]".
std::string jsonPath(const std::string& rootWhere, const engine::Node& node, int component) {
    std::string path;
    for (const engine::Node* n = &node; n->parent(); n = n->parent())
        path = ".children[" + std::to_string(n->siblingIndex()) + "]" + path;
    return rootWhere + path + ".components[" + std::to_string(component) + "]";
}

std::string px(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", v);
    return text;
}

bool contains(const Box& outer, const Box& inner) {
    return outer.left <= inner.left && outer.bottom <= inner.bottom && outer.right >= inner.right &&
           outer.top >= inner.top;
}

// The gap between two boxes: 0 when they touch or overlap.
float gap(const Box& a, const Box& b) {
    // On each axis at most one difference is positive, the one on the side where the boxes are
    // apart. Boxes 12 apart both across and up are hypot(12, 12), about 17, apart, which is enough
    // for kMinTargetGap.
    const float dx = std::max({0.0f, b.left - a.right, a.left - b.right});
    const float dy = std::max({0.0f, b.bottom - a.top, a.bottom - b.top});
    return std::hypot(dx, dy);
}

}  // namespace

engine::ValidationRules::TreeCheck targetSizeCheck() {
    return [](const std::string& file, const std::string& rootWhere, const engine::Node& root,
              std::vector<engine::ContentProblem>& out) {
        std::vector<Target> targets;
        collect(root, engine::Affine2{}, true, targets);
        for (const Target& t : targets) {
            // The half pixel matches the rounding in px(): 95.6 would print as 96 and passes,
            // while 95.4 prints as 95 and is reported.
            if (t.box.width() + 0.5f >= kMinTargetSide && t.box.height() + 0.5f >= kMinTargetSide) continue;
            out.push_back({engine::ProblemLevel::Warning, file, jsonPath(rootWhere, *t.node, t.component),
                           std::string(t.pressable ? "the button '" : "the draggable piece '") +
                               engine::nodePath(*t.node) + "' is " + px(t.box.width()) + " x " +
                               px(t.box.height()) + " px to touch; a child's finger needs at least " +
                               px(kMinTargetSide) + " x " + px(kMinTargetSide)});
        }
        // Each pair comes up once, with `a` the earlier in tree order, so only an earlier button
        // can count as the backdrop of a later one.
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const Target& a = targets[i];
            if (!a.pressable || !a.shown) continue;
            for (std::size_t j = i + 1; j < targets.size(); ++j) {
                const Target& b = targets[j];
                if (!b.pressable || !b.shown) continue;
                // Drawn first and round the other: a backdrop (tap beside the panel), not a neighbour.
                if (contains(a.box, b.box)) continue;
                const float g = gap(a.box, b.box);
                if (g + 0.5f >= kMinTargetGap) continue;
                out.push_back({engine::ProblemLevel::Warning, file, jsonPath(rootWhere, *b.node, b.component),
                               "the buttons '" + engine::nodePath(*a.node) + "' and '" +
                                   engine::nodePath(*b.node) + "' are " + px(g) + " px apart; at least " +
                                   px(kMinTargetGap) + " keeps a finger from pressing the wrong one"});
            }
        }
    };
}
