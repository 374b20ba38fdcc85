/*
 * Turns counts of fired rules into report text and lists. firedList and neverFired walk the rule
 * table, so an id the table lacks is passed over; lostRules walks the baseline instead. addCounts
 * merges one set of counts into a running total, and whyNeverFired searches the stages' node trees
 * for the two keys of one rule. Nothing is kept between calls.
 */
#include "tools/autoplay/rule_coverage.h"

#include <sstream>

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
        // Presence in the map is what counts: an id stored with 0 still passes as fired.
        if (!fired.contains(rule.id)) out.emplace_back(rule.id);
    }
    return out;
}

void addCounts(RuleCounts& total, const RuleCounts& more) {
    for (const auto& [id, n] : more) total[id] += n;
}

namespace {

bool matches(const engine::Node& node, const game::rules::Key& key) {
    return key.byTag ? node.tag() == key.text : node.name() == key.text;
}

// Searches depth first, the node itself included, and stops at the first match; whether a node is
// active plays no part.
bool holds(const engine::Node& node, const game::rules::Key& key) {
    if (matches(node, key)) return true;
    for (int i = 0; i < node.childCount(); ++i) {
        if (holds(*node.child(i), key)) return true;
    }
    return false;
}

std::string described(const game::rules::Key& key) {
    return (key.byTag ? "a node tagged '" : "a node named '") + std::string(key.text) + "'";
}

}  // namespace

std::string whyNeverFired(const game::rules::Rule& rule, const std::vector<const engine::Node*>& stages) {
    bool dragged = false, touched = false;
    std::vector<std::string> both;
    // With the dragged key only in stage A and the touched key only in stage B, both flags end
    // true while `both` stays empty, which leads to the "no stage has both" answer. An empty stage
    // list leaves both flags false.
    for (const engine::Node* stage : stages) {
        const bool d = holds(*stage, rule.dragged), t = holds(*stage, rule.touchedKey);
        dragged = dragged || d;
        touched = touched || t;
        // A fourth stage that holds both is left out of the answer.
        if (d && t && both.size() < 3) both.push_back(stage->name());
    }
    if (!dragged && !touched) {
        return "no stage has " + described(rule.dragged) + " or " + described(rule.touchedKey);
    }
    if (!dragged) return "no stage has " + described(rule.dragged);
    if (!touched) return "no stage has " + described(rule.touchedKey);
    if (both.empty())
        return "no stage has both " + described(rule.dragged) + " and " + described(rule.touchedKey);
    std::string names;
    for (const std::string& name : both) names += (names.empty() ? "" : ", ") + name;
    return "both are in " + names + ", but no walkthrough brings them together";
}

std::vector<std::string> baselineIds(std::string_view text) {
    std::vector<std::string> ids;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        // Without a '#', find gives npos and substr keeps the whole line; "R11 # old" becomes "R11
        // ".
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string id;
        while (words >> id) ids.push_back(id);
    }
    return ids;
}

// Keeps the baseline's order and its repeats.
std::vector<std::string> lostRules(const std::vector<std::string>& baseline, const RuleCounts& fired) {
    std::vector<std::string> lost;
    for (const std::string& id : baseline) {
        if (!fired.contains(id)) lost.push_back(id);
    }
    return lost;
}

}  // namespace autoplay
