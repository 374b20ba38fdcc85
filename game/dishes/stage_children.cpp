/*
 * Walks from a node down a list of child numbers and words the log lines for a missing reference,
 * child or component. The messages share one prefix naming the stage's type and object.
 */
#include "game/dishes/stage_children.h"

#include <string>

#include "engine/core/log.h"

namespace game::dishes {

namespace {
std::string stageName(const engine::Component& stage) {
    return std::string(stage.type().name) + " on '" + stage.node()->name() + "'";
}
}  // namespace

engine::Node* childAt(const engine::Component& stage, engine::Node* from, std::string_view what,
                      std::initializer_list<int> path) {
    if (!from) {
        engine::log::error(stageName(stage) + ": '" + std::string(what) + "' is not set");
        return nullptr;
    }
    // The path text grows with each step and before the test, so it includes the step that failed:
    // from "pin" with {4, 1}, a missing last child reads "pin / child 4 / child 1".
    std::string walked(what);
    engine::Node* at = from;
    for (int index : path) {
        engine::Node* next = at->child(index);
        walked += " / child " + std::to_string(index);
        if (!next) {
            engine::log::error(stageName(stage) + ": no object at " + walked + " (below '" + from->name() +
                               "')");
            return nullptr;
        }
        at = next;
    }
    // An empty path gives back `from` itself.
    return at;
}

void reportMissingComponent(const engine::Component& stage, const engine::Node& node, const char* type) {
    engine::log::error(stageName(stage) + ": '" + node.name() + "' has no " + type);
}

}  // namespace game::dishes
