#pragma once
// Reaching an object by child numbers below a stage reference ("child 1 of child 4 of pin"), as some stages
// address the parts of a prop. A missing step is a content error: one log line naming the stage object and
// the path, and the caller gets null.
#include <initializer_list>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/node.h"

namespace game::dishes {

// `from`'s child path[0], then that one's child path[1], and so on. `what` names `from` in the message.
engine::Node* childAt(const engine::Component& stage, engine::Node* from, std::string_view what,
                      std::initializer_list<int> path);

// The component C on `node`, or null with one log line naming the stage object and `node`.
template <class C>
C* componentOn(const engine::Component& stage, engine::Node* node);

void reportMissingComponent(const engine::Component& stage, const engine::Node& node, const char* type);

template <class C>
C* componentOn(const engine::Component& stage, engine::Node* node) {
    if (!node) return nullptr;
    C* c = node->getComponent<C>();
    if (!c) reportMissingComponent(stage, *node, C::kTypeName);
    return c;
}

}  // namespace game::dishes
