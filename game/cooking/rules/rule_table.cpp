/*
 * Joins the four rule groups into one vector that later calls share; the order of the list decides
 * which matching row acts first.
 */
#include "game/cooking/rules/rule_table.h"

namespace game::rules {

const std::vector<Rule>& ruleTable() {
    static const std::vector<Rule> table = [] {
        std::vector<Rule> all;
        for (auto group : {rulesBowls, rulesChoppingBoard, rulesBatterAndOven, rulesServing}) {
            std::vector<Rule> rows = group();
            all.insert(all.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        }
        return all;
    }();
    return table;
}

}  // namespace game::rules
