/*
 * Walks a node tree and warns about drop targets whose touch area covers too little of their
 * picture. For each target that takes touches, checkNode has drawnBounds gather the picture in the
 * target's own space, where the touch box already is, and compares the two upright boxes. What
 * counts as touch area, picture or hint comes from the callbacks in the rule. Since both sides are
 * bounding boxes, the share is an estimate for turned or irregular pictures.
 */
#include "engine/content/touch_coverage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// A box given with swapped edges would have a negative width or height, which the overlap and area
// sums cannot take.
LocalBox ordered(const LocalBox& b) {
    return {std::min(b.left, b.right), std::min(b.bottom, b.top), std::max(b.left, b.right),
            std::max(b.bottom, b.top)};
}

// The upright bounds of `b` carried through `m`.
LocalBox through(const Affine2& m, const LocalBox& b) {
    // A rotation can make any corner the outermost: a 10 x 10 box turned by 45 degrees gets bounds
    // of about 14 x 14.
    const Vec2 corners[4] = {m.apply({b.left, b.bottom}), m.apply({b.left, b.top}), m.apply({b.right, b.top}),
                             m.apply({b.right, b.bottom})};
    LocalBox out{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& c : corners) {
        out.left = std::min(out.left, c.x);
        out.right = std::max(out.right, c.x);
        out.bottom = std::min(out.bottom, c.y);
        out.top = std::max(out.top, c.y);
    }
    return out;
}

// Empty bounds take the first box as it is; starting from a zero box would pull the origin into
// the picture.
void grow(std::optional<LocalBox>& bounds, const LocalBox& b) {
    if (!bounds) {
        bounds = b;
        return;
    }
    bounds->left = std::min(bounds->left, b.left);
    bounds->bottom = std::min(bounds->bottom, b.bottom);
    bounds->right = std::max(bounds->right, b.right);
    bounds->top = std::max(bounds->top, b.top);
}

// What `node` and everything below it draw, in the target's space (`m` maps `node`'s space there).
// Subtrees below the target that take touches of their own, and hints, are left out.
void drawnBounds(const TouchCoverageRule& rule, const Node& node, const Affine2& m, bool isTarget,
                 std::optional<LocalBox>& bounds) {
    // The target is exempt, as its own touch area would otherwise end the walk at once.
    if (!isTarget && (rule.touchArea(node) || (rule.isHint && rule.isHint(node)))) return;
    if (const std::optional<LocalBox> own = rule.drawnArea(node)) grow(bounds, through(m, ordered(*own)));
    for (int i = 0; i < node.childCount(); ++i) {
        const Node& child = *node.child(i);
        drawnBounds(rule, child, m * child.localMatrix(), false, bounds);
    }
}

bool isTarget(const TouchCoverageRule& rule, const Node& node) {
    return std::find(rule.names.begin(), rule.names.end(), node.name()) != rule.names.end() ||
           (!node.tag().empty() &&
            std::find(rule.tags.begin(), rule.tags.end(), node.tag()) != rule.tags.end());
}

// "$.template.children[2].children[0].components[1]": the tree is built from the file in its order.
std::string jsonPath(const std::string& rootWhere, const Node& node, int component) {
    // Built from the node upwards, each step put in front. The walk ends at the node without a
    // parent, so the tree's root must not hang below another node.
    std::string path;
    for (const Node* n = &node; n->parent(); n = n->parent())
        path = ".children[" + std::to_string(n->siblingIndex()) + "]" + path;
    return rootWhere + path + ".components[" + std::to_string(component) + "]";
}

std::string number(float v) {
    char text[32];
    // A value such as -0.3 would print as "-0".
    std::snprintf(text, sizeof text, "%.0f", std::abs(v) < 0.5f ? 0.0f : v);
    return text;
}

std::string describe(const LocalBox& b) {
    return number(b.width()) + " x " + number(b.height()) + " around (" + number((b.left + b.right) / 2) +
           ", " + number((b.bottom + b.top) / 2) + ")";
}

void checkNode(const TouchCoverageRule& rule, const std::string& file, const std::string& rootWhere,
               const Node& node, bool exactPaths, std::vector<ContentProblem>& out) {
    if (isTarget(rule, node)) {
        if (const std::optional<TouchCoverageRule::Touch> touch = rule.touchArea(node)) {
            std::optional<LocalBox> drawn;
            drawnBounds(rule, node, Affine2{}, true, drawn);
            // A target that draws nothing is passed over, which also keeps a zero area out of the
            // division below.
            if (drawn && drawn->area() > 0) {
                const LocalBox t = ordered(touch->box);
                // Boxes that lie apart give a negative difference, and two of those would multiply
                // to a positive overlap, hence the floor at zero.
                const float w =
                    std::max(0.0f, std::min(t.right, drawn->right) - std::max(t.left, drawn->left));
                const float h =
                    std::max(0.0f, std::min(t.top, drawn->top) - std::max(t.bottom, drawn->bottom));
                // A touch box 50 wide inside a picture 200 wide and equally high gives 0.25,
                // reported as 25% when minShare is 0.5; a share of exactly 0.5 passes.
                const float share = w * h / drawn->area();
                if (share < rule.minShare) {
                    out.push_back(
                        {ProblemLevel::Warning, file,
                         exactPaths ? jsonPath(rootWhere, node, touch->component) : rootWhere,
                         "the drop target '" + nodePath(node) + "' takes touches on " +
                             std::to_string(static_cast<int>(share * 100)) + "% of what is drawn for it (" +
                             describe(t) + " of " + describe(*drawn) +
                             ", with what it holds); a drop on the rest of the picture does nothing"});
                }
            }
        }
    }
    // Goes on below a target too, so a target nested in another is judged by itself.
    for (int i = 0; i < node.childCount(); ++i)
        checkNode(rule, file, rootWhere, *node.child(i), exactPaths, out);
}

}  // namespace

std::vector<ContentProblem> checkTouchCoverage(const TouchCoverageRule& rule, const std::string& file,
                                               const std::string& rootWhere, const Node& root,
                                               bool exactPaths) {
    std::vector<ContentProblem> out;
    // An inactive rule may lack the callbacks, and calling an empty std::function throws.
    if (rule.active()) checkNode(rule, file, rootWhere, root, exactPaths, out);
    return out;
}

}  // namespace engine
