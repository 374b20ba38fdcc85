/*
 * Makes the spring roll by switching the children of `roll`, and walks the stage through eight
 * panels. The frame matches a pressed name to a row and runs its effects in order. Two rows call
 * showFirstForm() and fold(), which reach the forms through childAt() because the forms have no
 * fields of their own.
 */
#include "game/dishes/spring_roll_making.h"

#include "game/dishes/stage_children.h"

namespace game {

using Stage = SpringRollMaking;
using F = dishes::Fx<Stage>;

void SpringRollMaking::reflect(engine::TypeBuilder<Stage>& t) {
    // `roll` is read by the two called steps and targeted by no row, so its requirement has to be
    // stated here.
    t.field("roll", &Stage::roll)
        .required()
        .field("dough", &Stage::dough)
        .field("hand", &Stage::hand)
        .field("next", &Stage::next)
        .field("Baby", &Stage::Baby)
        .field("breakfast", &Stage::breakfast)
        .field("eating", &Stage::eating)
        .field("part1", &Stage::part1)
        .field("part2", &Stage::part2)
        .field("part3", &Stage::part3)
        .field("part4", &Stage::part4)
        .field("part5", &Stage::part5)
        .field("part6", &Stage::part6)
        .field("part7", &Stage::part7)
        .field("part8", &Stage::part8)
        .field("pieces", &Stage::pieces)
        .field("NextButton", &Stage::NextButton);
    reflectFrame(t);
}

const dishes::ButtonTable<Stage>& SpringRollMaking::buttonTable() {
    // `next` appears as a separate effect after fold(), so it comes out even when a form could not
    // be found. The panel rows play the click without an advert; the eating switch and leaving do
    // request one.
    static const dishes::ButtonTable<Stage> rows = {
        {"fold", {F::call(&Stage::fold), F::activate(&Stage::next)}},
        {"rollButton",
         {F::call(&Stage::showFirstForm), F::deactivate(&Stage::dough), F::deactivate(&Stage::hand)}},
        {"nextrollingDoughButton", {F::deactivate(&Stage::part1), F::activate(&Stage::part2), F::click()}},
        {"nextMaterialCuttingButton", {F::deactivate(&Stage::part2), F::activate(&Stage::part3), F::click()}},
        {"nextStoveButton", {F::deactivate(&Stage::part3), F::activate(&Stage::part4), F::click()}},
        {"nextStoveButton1", {F::deactivate(&Stage::part4), F::activate(&Stage::part5), F::click()}},
        {"nextCheeseButton", {F::deactivate(&Stage::part5), F::activate(&Stage::part6), F::click()}},
        {"nextfillingButton", {F::deactivate(&Stage::part6), F::activate(&Stage::part7), F::click()}},
        {"nextBakeButton", {F::deactivate(&Stage::part7), F::activate(&Stage::part8), F::click()}},
        {"nextButton", F::eatingSwitch()},
        {"NextButton", F::leaving()},
    };
    return rows;
}

// The order of the two presses is not guarded: each shows its own form whatever the other did.
void SpringRollMaking::fold() {
    // Each form is looked up on its own, so a missing child 0 is logged and child 1 is still
    // shown. With `roll` unset both lookups log and nothing changes.
    if (engine::Node* first = dishes::childAt(*this, roll.get(), "roll", {0})) first->setActive(false);
    if (engine::Node* folded = dishes::childAt(*this, roll.get(), "roll", {1})) folded->setActive(true);
}

// Child 1 is left as it is; hiding the dough and the hand is the row's work.
void SpringRollMaking::showFirstForm() {
    if (engine::Node* first = dishes::childAt(*this, roll.get(), "roll", {0})) first->setActive(true);
}

}  // namespace game
