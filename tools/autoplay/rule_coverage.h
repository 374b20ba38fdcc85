#pragma once
// What autoplay says of the rule table: per stage the rules its recipe fired, for a whole run the rules that
// no stage fired. Rules are listed in table order.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "game/cooking/rules/rule.h"

namespace autoplay {

using RuleCounts = std::map<std::string, int>;

// "R11, R12 ×2, R13" (a count only where a rule ran more than once); "none" when nothing ran.
std::string firedList(const RuleCounts& fired);

// The rules of the table that `fired` does not hold.
std::vector<std::string> neverFired(const RuleCounts& fired);

void addCounts(RuleCounts& total, const RuleCounts& more);

// Why a rule that never fired could not: "no stage has a node named 'x'", "no stage has both 'x' and
// 'y'", or, when a stage holds both, that no walkthrough brings them together there.
std::string whyNeverFired(const game::rules::Rule& rule, const std::vector<const engine::Node*>& stages);

// The rule ids of a baseline file's text: ids separated by white space, '#' to the end of a line a comment.
std::vector<std::string> baselineIds(std::string_view text);

// The ids of `baseline` that `fired` does not hold: rules that fired before and no longer do.
std::vector<std::string> lostRules(const std::vector<std::string>& baseline, const RuleCounts& fired);

}  // namespace autoplay
