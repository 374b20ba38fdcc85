/*
 * Registers the burger stage's nodes and maps its button names to effects. Three rows lead from
 * part1 to part4, while the mincer's row changes no panel.
 */
#include "game/dishes/burger_making.h"

namespace game {

using F = dishes::Fx<BurgerMaking>;
using B = BurgerMaking;

void BurgerMaking::reflect(engine::TypeBuilder<BurgerMaking>& t) {
    t.field("Baby", &B::Baby).field("breakfast", &B::breakfast).field("eating", &B::eating);
    t.field("mincer", &B::mincer).field("hand", &B::hand).field("NextButton", &B::NextButton);
    t.field("part1", &B::part1).field("part2", &B::part2).field("part3", &B::part3).field("part4", &B::part4);
    t.field("pieces", &B::pieces);
    reflectFrame(t);
}

// Each panel row switches off only the panel directly before its own, so the buttons have to come
// in order: "nextburgerButton" pressed while part1 shows would bring up part4 and leave part1 on.
const dishes::ButtonTable<BurgerMaking>& BurgerMaking::buttonTable() {
    static const dishes::ButtonTable<BurgerMaking> rows = {
        {"nextButton", F::eatingSwitch()},
        {"powerButton", {F::startAnimation(&B::mincer), F::deactivate(&B::hand)}},  // silent
        {"nextIngredientButton", {F::deactivate(&B::part1), F::activate(&B::part2), F::click(), F::advert()}},
        {"nextStoveButton", {F::deactivate(&B::part2), F::activate(&B::part3), F::click(), F::advert()}},
        {"nextburgerButton", {F::deactivate(&B::part3), F::activate(&B::part4), F::click(), F::advert()}},
        {"NextButton", F::leaving()},
    };
    return rows;
}

}  // namespace game
