// Rules R1–R34: the mixing bowl, frying patties, the serving spoon, the burger on its bun, mixing, rolling,
// cutting and filling the dough, and frying and serving samosas.
#include "game/cooking/rules/rule_table.h"

namespace game::rules {

namespace {

// Emptied into the mixing bowl: the thing goes away and the bowl shows what it now holds.
std::vector<Effect> intoBowl() {
    return {deactivate(self), activate(obj), activate(obj1)};
}

// The dough grows a little with each touch of the rolling pin; the twelfth finishes it with a burst of flour.
std::vector<Effect> rollingPinCounter() {
    return {count(Counter::RollingPin),  at(2, activate(obj)),         at(2, hidePicture(touched)),
            at(3, activate(obj1)),       at(3, deactivate(obj)),       at(4, scaleTo(obj1, 1.1f)),
            at(5, scaleTo(obj1, 1.15f)), at(6, scaleTo(obj1, 1.19f)),  at(7, scaleTo(obj1, 1.2f)),
            at(10, scaleTo(obj1, 1.4f)), at(12, scaleTo(obj1, 1.53f)), at(12, particleBurst()),
            at(12, deactivate(self)),    at(12, activate(obj3))};
}

}  // namespace

std::vector<Rule> rulesBowls() {
    return {
        // Mixing bowl, pan and serving spoon.
        {"R1",
         "mincebowl",
         "BowlImage",
         {deactivate(self), activate(obj), activate(obj1), enableApplicator(obj2)}},
        {"R2", "plate", "BowlImage", intoBowl()},
        {"R3", "plate (1)", "BowlImage", intoBowl()},
        {"R4", "plate (2)", "BowlImage", intoBowl()},
        {"R5", "plate (3)", "BowlImage", intoBowl()},
        {"R6", "whisk", "BowlImage", intoBowl()},
        {"R7",
         "oil",
         "pan",
         {deactivate(self), activate(child(touched, 0)), enableApplicator(obj), activate(obj1)}},
        {"R8", "tikki", "pan", {deactivate(self), activate(child(touched, 2)), activate(obj1)}},
        // The spoon scoops the baked food up and carries it...
        {"R9",
         "spoon",
         "finalbaked",
         {attach(touched, self), deactivate(obj1), hidePicture(obj1), enableCollider(obj)}},
        // ...and serves it: the spoon stays, its load appears on the plate.
        {"R10",
         "spoon",
         "plate",
         {deactivate(child(self, 0)), hidePicture(child(self, 0)), activate(child(touched, 0)),
          startAnimation(self), activate(obj2)}},

        // Burger: each layer dropped on the bun shows its slice, bottom to top.
        {"R11",
         "bakedtikki",
         "bun",
         {activate(child(touched, 0)), deactivate(self), enableApplicator(obj), startAnimation(obj1)}},
        {"R12",
         "tomato (2)",
         "bun",
         {activate(child(touched, 1)), deactivate(self), activate(obj), deactivate(obj1)}},
        {"R13", "salad", "bun", {activate(child(touched, 2)), deactivate(self), activate(obj)}},
        {"R14",
         "cucumber (2)",
         "bun",
         {activate(child(touched, 3)), deactivate(self), enableApplicator(obj)}},
        {"R15",
         "cucumber (1)",
         "bun",
         {activate(child(touched, 4)), deactivate(self), activate(obj), deactivate(obj1)}},
        {"R16", "cheese", "bun", {activate(child(touched, 5)), deactivate(self), activate(obj)}},
        {"R17", "top", "bun", {activate(child(touched, 6)), deactivate(self), activate(obj), activate(obj1)}},

        // Dough: mixing, rolling, cutting and filling.
        {"R18",
         "flour",
         "BowlImage",
         {deactivate(self), activate(obj), enableApplicator(obj1), activate(obj2)}},
        {"R19", "waterJug", "BowlImage", intoBowl()},
        {"R20", "rolling pin", "dough", rollingPinCounter()},
        {"R21", "knife", "dough", {deactivate(self), activate(obj), deactivate(obj1), activate(obj2)}},
        // The filling spoons stay in the scene (only switched off in part) so their routines run to the end.
        {"R22",
         "Spoon",
         "BowlImage",
         {hidePicture(self), activate(obj), deactivate(obj1), startWaitForFilling()}},
        {"R23", "spoon", "dough(1)", {deactivate(self), activate(obj)}},
        {"R24",
         "spoon1",
         "BowlImage",
         {hidePicture(self), disableCollider(self), disableApplicator(self), hidePicture(child(self, 0)),
          activate(obj), deactivate(obj1), startWaitForFilling()}},
        {"R25",
         "spoon2",
         "dough",
         {hidePicture(self), disableCollider(self), hidePicture(child(self, 0)), activate(obj),
          startAnimation(obj1), startWait()}},

        // Frying and serving samosas.
        {"R26",
         "oil",
         "frypan",
         {deactivate(self), activate(child(touched, 0)), enableApplicator(obj), activate(obj1)}},
        {"R27",
         "samosa",
         "frypan",
         {deactivate(self), activate(child(touched, 3)), enableApplicator(obj), activate(obj1)}},
        {"R28",
         "samosa (2)",
         "frypan",
         {deactivate(self), activate(child(touched, 4)), startAnimation(obj2), startAnimation(obj3),
          activate(obj1), moveTimer()}},
        {"R29", "SamosaSpoon", "finalbaked", {attach(touched, self), enableCollider(obj)}},
        {"R30",
         "SamosaSpoon",
         "plate",
         {deactivate(self), activate(obj1), enableApplicator(obj2), disableCollider(touched),
          activate(obj3)}},
        {"R31",
         "samosa (1)",
         "frypan",
         {deactivate(self), activate(child(touched, 5)), enableApplicator(obj), activate(obj1)}},
        {"R32",
         "samosa (3)",
         "frypan",
         {deactivate(self), activate(child(touched, 6)), startAnimation(obj2), startAnimation(obj3),
          activate(obj1), moveTimer()}},
        {"R33", "SamosaSpoon (1)", "finalbaked", {attach(touched, self), enableCollider(obj)}},
        {"R34",
         "SamosaSpoon (1)",
         "plate",
         {deactivate(self), activate(obj1), activate(obj2), activate(obj3)}},
    };
}

}  // namespace game::rules
