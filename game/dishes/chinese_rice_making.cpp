/*
 * Registers the nodes of a five-panel stage and maps its buttons to effects. Four rows form a
 * chain from part1 to part5, each switching off the panel that the row before it switched on.
 */
#include "game/dishes/chinese_rice_making.h"

namespace game {

using F = dishes::Fx<ChineseRiceMaking>;
using R = ChineseRiceMaking;

void ChineseRiceMaking::reflect(engine::TypeBuilder<ChineseRiceMaking>& t) {
    t.field("Baby", &R::Baby).field("breakfast", &R::breakfast).field("eating", &R::eating);
    t.field("part1", &R::part1).field("part2", &R::part2).field("part3", &R::part3);
    t.field("part4", &R::part4).field("part5", &R::part5);
    t.field("pieces", &R::pieces).field("NextButton", &R::NextButton);
    reflectFrame(t);
}

const dishes::ButtonTable<ChineseRiceMaking>& ChineseRiceMaking::buttonTable() {
    // Two steps lead to a stove and need different names: "nextStoveButton" opens part2,
    // "nextStoveButton1" opens part4. One shared name could not stand for both.
    static const dishes::ButtonTable<ChineseRiceMaking> rows = {
        {"nextStoveButton", {F::deactivate(&R::part1), F::activate(&R::part2), F::click()}},
        {"nextCuttingButton", {F::deactivate(&R::part2), F::activate(&R::part3), F::click()}},
        {"nextStoveButton1", {F::deactivate(&R::part3), F::activate(&R::part4), F::click()}},
        {"nextbirayniButton", {F::deactivate(&R::part4), F::activate(&R::part5), F::click()}},
        {"nextButton", F::eatingSwitch()},
        {"NextButton", F::leaving()},
    };
    return rows;
}

}  // namespace game
