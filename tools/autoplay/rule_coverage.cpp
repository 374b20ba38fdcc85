#include "tools/autoplay/rule_coverage.h"

#include "game/cooking/rules/rule_table.h"

namespace autoplay {

std::string firedList(const RuleCounts& fired) {
    std::string out;
    for (const game::rules::Rule& rule : game::rules::ruleTable()) {
        const auto it = fired.find(rule.id);
        if (it == fired.end()) continue;
        if (!out.empty()) out += ", ";
        out += rule.id;
        if (it->second > 1) out += " ×" + std::to_string(it->second);
    }
    return out.empty() ? "none" : out;
}

std::vector<std::string> neverFired(const RuleCounts& fired) {
    std::vector<std::string> out;
    for (const game::rules::Rule& rule : game::rules::ruleTable()) {
        if (!fired.contains(rule.id)) out.emplace_back(rule.id);
    }
    return out;
}

void addCounts(RuleCounts& total, const RuleCounts& more) {
    for (const auto& [id, n] : more) total[id] += n;
}

}  // namespace autoplay
