#pragma once
// Drop targets a child can miss: a node things are dropped on whose touch area covers much less than what
// is drawn for it. The child aims at the picture; a drop on the part of it that takes no touch does nothing.
//
// What is drawn for a target is its own picture and the pictures of everything below it, shown or not yet
// shown (a stack grows on its base, soup fills a pot), except the subtrees that take touches of their own
// (those are aimed at for themselves) and hints that only point at it (a pointing hand).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/content_problem.h"
#include "engine/core/node.h"

namespace engine {

// An upright box in a node's own space (logical pixels before the node's scale).
struct LocalBox {
    float left = 0, bottom = 0, right = 0, top = 0;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    float area() const { return width() * height(); }
};

// Which nodes are drop targets and how a node's touch area and picture are found. The engine knows neither
// the game's targets nor which components take touches or draw, so whoever runs the check fills this in.
struct TouchCoverageRule {
    std::vector<std::string> names;  // exact node names
    std::vector<std::string> tags;   // exact node tags
    struct Touch {
        int component = 0;  // index of the component that takes the touches, for the JSON path
        LocalBox box;
    };
    // Where the node takes touches, in its own space; nullopt when it takes none.
    std::function<std::optional<Touch>(const Node&)> touchArea;
    // What the node draws itself, in its own space; nullopt when it draws nothing.
    std::function<std::optional<LocalBox>(const Node&)> drawnArea;
    // Whether a node below a target is a hint, left out with everything below it; unset: none is.
    std::function<bool(const Node&)> isHint;
    // A target whose touch area holds less than this share of its drawn bounds is reported.
    float minShare = 0.5f;

    bool active() const { return touchArea && drawnArea && (!names.empty() || !tags.empty()); }
};

// Warnings for the targets under `root`, a tree of the file `file` whose root sits at JSON path `rootWhere`.
// When `exactPaths` is set the tree is built straight from that file, so each warning points at the JSON path
// of the target's touching component; otherwise (a variant's copy of its base) it points at `rootWhere` and
// the message names the node.
std::vector<ContentProblem> checkTouchCoverage(const TouchCoverageRule& rule, const std::string& file,
                                               const std::string& rootWhere, const Node& root,
                                               bool exactPaths);

}  // namespace engine
