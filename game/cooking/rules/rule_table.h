#pragma once
// The applicator's one rule table, R1 to R150, assembled from its groups in table order.
// Each group is defined in its own file next to this one:
//   rulesBowls()          R1–R34    rules_bowls.cpp           mixing bowl, pan, burger, dough, samosas
//   rulesChoppingBoard()  R35–R68   rules_chopping_board.cpp  chopping board, pressure cooker, puris
//   rulesBatterAndOven()  R69–R94   rules_batter_and_oven.cpp batter, oven trays, pasta, frying pan, pizza,
//   soup rulesServing()        R95–R150  rules_serving.cpp         skewer, juicer, dumplings, noodles,
//   omelette, plates
// A group returns its rows in ascending rule number.
#include <vector>

#include "game/cooking/rules/rule.h"

namespace game::rules {

std::vector<Rule> rulesBowls();
std::vector<Rule> rulesChoppingBoard();
std::vector<Rule> rulesBatterAndOven();
std::vector<Rule> rulesServing();

// Every group in table order; built once on first use.
const std::vector<Rule>& ruleTable();

}  // namespace game::rules
