/*
 * Registers the salad stage's nodes and builds its three button rows. A single row changes panels,
 * from part1 to part2.
 */
#include "game/dishes/chinese_salad_making.h"

namespace game {

using F = dishes::Fx<ChineseSaladMaking>;
using S = ChineseSaladMaking;

void ChineseSaladMaking::reflect(engine::TypeBuilder<ChineseSaladMaking>& t) {
    t.field("Baby", &S::Baby).field("breakfast", &S::breakfast).field("eating", &S::eating);
    t.field("part1", &S::part1).field("part2", &S::part2);
    t.field("pieces", &S::pieces).field("NextButton", &S::NextButton);
    reflectFrame(t);
}

const dishes::ButtonTable<ChineseSaladMaking>& ChineseSaladMaking::buttonTable() {
    // "nextButton" and "NextButton" differ only in the case of one letter but carry different
    // effects, so keep the case exact.
    static const dishes::ButtonTable<ChineseSaladMaking> rows = {
        {"nextPouringButton", {F::deactivate(&S::part1), F::activate(&S::part2), F::click()}},
        {"nextButton", F::eatingSwitch()},
        {"NextButton", F::leaving()},
    };
    return rows;
}

}  // namespace game
