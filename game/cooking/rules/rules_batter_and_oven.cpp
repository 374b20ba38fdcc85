// Rules R69–R94: butter and egg into the mixing bowl, cupcake trays, pasta, the frying pan, pizza
// toppings and the pizza tray, soup, and the egg's second bowl rule.
#include "game/cooking/rules/rule_table.h"

namespace game::rules {

namespace {

// The pasta on the pan: the first of its seven shapes still active picks the same shape in the pan's
// child 1; acting takes the pasta away, so every later shape reads as inactive and only one lands.
std::vector<Effect> pastaIntoPan() {
    std::vector<Effect> effects;
    for (int i = 0; i <= 6; ++i) {
        effects.push_back(check(anyActive(self, i, i)));
        effects.push_back(then(activate(child(child(touched, 1), i))));
        effects.push_back(then(deactivate(self)));
        effects.push_back(then(activate(timer)));
        effects.push_back(then(moveTimer()));
    }
    return effects;
}

}  // namespace

std::vector<Rule> rulesBatterAndOven() {
    return {
        // Batter and cupcake trays.
        {"R69",
         "butterpiece",
         "BowlImage",
         {deactivate(self), activate(obj), activate(obj1), startAnimation(obj2)}},
        {"R70", "egg", "BowlImage", {deactivate(self), activate(obj), activate(obj1)}},
        {"R71",
         "cupcaketray",
         "ovencollider",
         {deactivate(self), activate(obj), activate(obj1), enableButton(obj2)}},
        {"R72", "cupCaketray", "baked", {deactivate(self), activate(obj), activate(obj1)}},
        {"R73", "dough", "layer", {deactivate(self), activate(obj), activate(obj1), enableButton(obj2)}},

        // Pasta into the pan and onto the plate.
        {"R74", "pasta", "frypan", pastaIntoPan()},
        {"R75", "pastaSpoon", "baked", {attach(touched, self), enableCollider(obj)}},
        {"R76",
         "pastaSpoon",
         "plate",
         {attach(child(self, 0), touched), startAnimation(self), activate(obj1)}},

        // Into the frying pan.
        {"R77", "bowlIngredient", "frypan", {deactivate(self), activate(obj), activate(obj1)}},
        {"R78", "bowlchops", "frypan", {deactivate(self), activate(obj), activate(obj1)}},
        {"R79", "bowlmeat", "frypan", {deactivate(self), activate(obj), activate(obj1)}},
        {"R80", "sauce", "frypan", {deactivate(self), activate(obj), activate(obj1)}},
        {"R81", "salt", "frypan", {deactivate(self), activate(obj), activate(obj1)}},
        {"R82",
         "meatSpoon",
         "frypan",
         {deactivate(self), activate(obj), deactivate(obj1), deactivate(obj2), activate(timer), moveTimer()}},

        // Pizza.
        {"R83", "grater", "pizzadough", {deactivate(self), activate(obj), activate(obj1), activate(obj2)}},
        {"R84", "cheese", "grater", {deactivate(self), activate(obj), activate(obj1)}},
        {"R85", "plate", "pizzadough", {deactivate(self), activate(obj), activate(obj1)}},
        {"R86",
         "capsicum (1)",
         "pizzadough",
         {deactivate(self), activate(obj), deactivate(obj1), activate(obj2)}},
        {"R87", "onion", "pizzadough", {deactivate(self), activate(obj), deactivate(obj1), activate(obj2)}},
        {"R88",
         "mashroom",
         "pizzadough",
         {deactivate(self), activate(obj), deactivate(obj1), startAnimation(obj2), activate(obj3)}},
        {"R89",
         "tray",
         "ovenCollider",
         {deactivate(self), activate(obj), activate(obj1), enableButton(obj2)}},
        {"R90", "pizzaBaking", "bakedpizza", {deactivate(self), activate(obj), activate(obj1)}},

        // Soup, and the egg's second rule (runs after R70 on the same contact).
        {"R91", "macroni", "frypan", {deactivate(self), activate(obj), deactivate(obj1), activate(obj2)}},
        {"R92", "pepper", "frypan", {deactivate(self), activate(obj), activate(obj1)}},
        {"R93",
         "soupSpoon",
         "frypan",
         {deactivate(self), activate(obj), deactivate(obj1), deactivate(obj2), activate(timer), moveTimer()}},
        {"R94",
         "egg",
         "BowlImage",
         {activate(obj), deactivate(self), enableApplicator(obj1), activate(obj2)}},
    };
}

}  // namespace game::rules
