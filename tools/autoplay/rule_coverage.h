#pragma once
// What autoplay says of the rule table: per stage the rules its recipe fired, for a whole run the rules that
// no stage fired. Rules are listed in table order.
#include <map>
#include <string>
#include <vector>

namespace autoplay {

using RuleCounts = std::map<std::string, int>;

// "R11, R12 ×2, R13" (a count only where a rule ran more than once); "none" when nothing ran.
std::string firedList(const RuleCounts& fired);

// The rules of the table that `fired` does not hold.
std::vector<std::string> neverFired(const RuleCounts& fired);

void addCounts(RuleCounts& total, const RuleCounts& more);

}  // namespace autoplay
