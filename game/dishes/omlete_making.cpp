/*
 * Sets up the two-panel omelette stage with three buttons: one swaps part1 for part2 with a click
 * and an advert, and the other two use the shared eating and leaving effects. The stage has no
 * press handlers of its own.
 */
#include "game/dishes/omlete_making.h"

namespace game {

using F = dishes::Fx<OmleteMaking>;
using O = OmleteMaking;

void OmleteMaking::reflect(engine::TypeBuilder<OmleteMaking>& t) {
    t.field("Baby", &O::Baby).field("breakfast", &O::breakfast).field("eating", &O::eating);
    t.field("NextButton", &O::NextButton);
    t.field("part1", &O::part1).field("part2", &O::part2);
    t.field("pieces", &O::pieces);
    reflectFrame(t);
}

const dishes::ButtonTable<OmleteMaking>& OmleteMaking::buttonTable() {
    static const dishes::ButtonTable<OmleteMaking> rows = {
        {"nextButton", F::eatingSwitch()},
        {"nextStoveButton", {F::deactivate(&O::part1), F::activate(&O::part2), F::click(), F::advert()}},
        {"NextButton", F::leaving()},
    };
    return rows;
}

}  // namespace game
