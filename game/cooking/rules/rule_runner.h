#pragma once
// Runs rows of the rule table for one contact of an applicator.
#include <span>

#include "engine/core/node.h"
#include "game/cooking/rules/rule.h"

namespace game {
class ApplicatorListener;
}

namespace game::rules {

// Whether `key` picks `node` (by exact name, or by exact tag for tagged keys).
inline bool keyMatches(const Key& key, const engine::Node& node) {
    return key.text == (key.byTag ? node.tag() : node.name());
}

// Walks `table` in order; every rule whose dragged key picks the listener's object and whose touched key
// picks `other` runs its effects. The touched key is only compared when the dragged key matched.
void runTable(std::span<const Rule> table, ApplicatorListener& listener, engine::Node& other);

// Runs one rule's effects, left to right, regardless of its keys.
void runRule(const Rule& rule, ApplicatorListener& listener, engine::Node& other);

}  // namespace game::rules
