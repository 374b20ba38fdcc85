// Rules R35–R68: vegetables and knives on the chopping board, pieces into the bowl, the pressure cooker and
// its lids, and the puris (four doughs rolled with counted pins, laid on the tray, then filled).
#include "game/cooking/rules/rule_table.h"

namespace game::rules {

namespace {

// A puri rolling pin: the second touch shows the half-rolled dough and clears what showed before it (the
// dough's own picture for the first pin, the `timer` object for the others); the fourth touch shows the
// rolled dough, hands over the next thing to drag and starts the count again, so the pin can roll on.
std::vector<Effect> doughCounter(Effect clearAtSecondTouch) {
    // clang-format off
    return {count(Counter::Dough),
            at(2, activate(obj)), at(2, clearAtSecondTouch),
            at(4, activate(obj1)), at(4, deactivate(obj)), at(4, activate(obj2)),
            at(4, enableApplicator(obj3)), at(4, enableCollider(obj3)), at(4, resetCount(Counter::Dough))};
    // clang-format on
}

}  // namespace

std::vector<Rule> rulesChoppingBoard() {
    return {
        // Chopping board: a vegetable leaves its pieces on the board, a knife cuts them.
        {"R35", "carrot (1)", "wood", {deactivate(self), activate(obj), activate(obj1), activate(obj2)}},
        {"R36",
         "knife",
         "wood",
         {deactivate(self), activate(obj), activate(obj1), startAnimation(obj2), deactivate(obj3)}},
        // Any cut piece goes into the bowl; the last of the six on the board brings the next step.
        {"R37",
         tagged("pieces"),
         "bowlCollider",
         {deactivate(self), activate(obj), check(noneActive(obj1, 0, 5)), then(activate(obj2)),
          then(activate(obj3))}},
        {"R38", "onion (1)", "wood", {activate(obj), deactivate(self), activate(obj1), activate(obj2)}},
        {"R39",
         "knife (1)",
         "wood",
         {deactivate(self), activate(obj), activate(obj1), deactivate(obj2), deactivate(obj3)}},
        {"R40", "pepper (2)", "wood", {activate(obj), deactivate(self), activate(obj1), activate(obj2)}},
        {"R41",
         "knife (2)",
         "wood",
         {deactivate(self), activate(obj), activate(obj1), deactivate(obj2), deactivate(obj3)}},
        {"R42", "tomato (1)", "wood", {activate(obj), deactivate(self), activate(obj1), activate(obj2)}},
        {"R43",
         "knife (3)",
         "wood",
         {deactivate(self), activate(obj), activate(obj1), deactivate(obj2), deactivate(obj3)}},

        // Pressure cooker: ingredients in, lids on.
        {"R44", "bowl", "Collider", {deactivate(self), activate(obj), activate(obj1), activate(obj2)}},
        {"R45", "leg", "Collider", {deactivate(self), activate(obj), activate(obj1), activate(obj2)}},
        {"R46",
         "cookerLid",
         "Collider",
         {deactivate(self), activate(obj), activate(obj1), activate(obj2), deactivate(obj3), moveTimer()}},
        {"R47",
         "cookerLid (1)",
         "cookerLidback",
         {deactivate(self), deactivate(obj1), activate(obj), startAnimation(touched), showPicture(touched)}},
        {"R48",
         "ChickenSpoon",
         "Collider",
         {deactivate(self), activate(obj), deactivate(obj1), activate(obj2)}},
        {"R49",
         "ChickenSpoon (1)",
         "Collider (1)",
         {deactivate(self), activate(obj), deactivate(obj1), activate(obj2)}},
        {"R50",
         "ricebowl",
         "Collider",
         {deactivate(self), activate(obj), activate(obj1), activate(obj2), activate(obj3)}},
        {"R51",
         "cookerLid1",
         "Collider",
         {deactivate(self), activate(obj), activate(obj1), activate(obj2), deactivate(obj3), moveTimer()}},
        {"R52",
         "cookerLid2",
         "cookerLid",
         {copyPictureTo(touched), showPicture(touched), deactivate(self), activate(obj), activate(obj1),
          deactivate(obj2), deactivate(obj3)}},
        {"R53",
         "cookerLid (2)",
         "cookerLidback (1)",
         {deactivate(self), deactivate(obj1), activate(obj), startAnimation(touched), showPicture(touched)}},

        // Puris: each dough rolled by its own pin, then laid on the tray.
        {"R54", "rollingpin", "panipuridough", doughCounter(hidePicture(touched))},
        {"R55",
         "dough2",
         "tray",
         {activate(child(touched, 0)), deactivate(self), deactivate(obj), activate(obj1), activate(obj2),
          deactivate(obj3), enableApplicator(timer)}},
        {"R56", "dough (2)", "dough2", {deactivate(self), activate(obj), enableApplicator(obj1)}},
        {"R57", "rollingpin1", "dough2", doughCounter(deactivate(timer))},
        {"R58",
         "doughh",
         "tray",
         {activate(child(touched, 1)), deactivate(self), deactivate(obj), activate(obj1), activate(obj2),
          deactivate(obj3), enableApplicator(timer)}},
        {"R59", "dough (1)", "dough3", {deactivate(self), activate(obj), enableApplicator(obj1)}},
        {"R60", "rollingpin2", "dough3", doughCounter(deactivate(timer))},
        {"R61",
         "doughhh",
         "tray",
         {activate(child(touched, 2)), deactivate(self), deactivate(obj), activate(obj1), activate(obj2),
          deactivate(obj3), enableApplicator(timer)}},
        {"R62", "dough", "dough4", {deactivate(self), activate(obj), enableApplicator(obj1)}},
        {"R63", "rollingpin3", "dough4", doughCounter(deactivate(timer))},
        {"R64",
         "doughhhh",
         "tray",
         {activate(child(touched, 3)), deactivate(self), activate(obj), activate(obj1), deactivate(obj2)}},

        // Puris: the fillings go to the puris crosswise.
        {"R65",
         "puriMixture1",
         "puri (2)",
         {deactivate(self), activate(child(touched, 0)), activate(obj), deactivate(obj1), activate(obj2),
          activate(obj3)}},
        {"R66",
         "puriMixture2",
         "puri (3)",
         {deactivate(self), activate(child(touched, 0)), activate(obj), deactivate(obj1), activate(obj2),
          activate(obj3)}},
        {"R67",
         "puriMixture3",
         "puri (1)",
         {deactivate(self), activate(child(touched, 0)), activate(obj), deactivate(obj1), activate(obj2),
          activate(obj3)}},
        {"R68",
         "puriMixture4",
         "puri",
         {deactivate(self), activate(child(touched, 0)), activate(obj), deactivate(obj1), activate(obj2)}},
    };
}

}  // namespace game::rules
