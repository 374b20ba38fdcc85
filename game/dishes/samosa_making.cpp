/*
 * Folds two dough sheets into samosas and moves the stage through its panels. Each dough row hides
 * its sheet, shows a samosa and then calls revealStoveWhenBothFolded(), which brings out the stove
 * button when it finds the pair on screen. No count is kept, so the sheets may be pressed in
 * either order.
 */
#include "game/dishes/samosa_making.h"

namespace game {

using Stage = SamosaMaking;
using F = dishes::Fx<Stage>;

void SamosaMaking::reflect(engine::TypeBuilder<Stage>& t) {
    // `NextStoveButton` is the one reference used solely inside a called step, so it is marked by
    // hand; the rows account for both samosas.
    t.field("dough", &Stage::dough)
        .field("dough1", &Stage::dough1)
        .field("samosa", &Stage::samosa)
        .field("samosa1", &Stage::samosa1)
        .field("NextStoveButton", &Stage::NextStoveButton)
        .required()
        .field("Baby", &Stage::Baby)
        .field("making", &Stage::making)
        .field("eating", &Stage::eating)
        .field("NextButton", &Stage::NextButton)
        .field("part1", &Stage::part1)
        .field("part2", &Stage::part2)
        .field("part3", &Stage::part3)
        .field("part4", &Stage::part4)
        .field("part5", &Stage::part5)
        .field("pieces", &Stage::pieces);
    reflectFrame(t);
}

// Note the crossing: the first sheet gives samosa1, the second gives samosa.
const dishes::ButtonTable<Stage>& SamosaMaking::buttonTable() {
    // Pressing "dough" first shows samosa1 and the check finds one samosa; pressing "dough(1)"
    // then shows samosa and the check passes. The check stays last in both rows, or it would miss
    // the samosa just made.
    static const dishes::ButtonTable<Stage> rows = {
        {"dough",
         {F::deactivate(&Stage::dough), F::activate(&Stage::samosa1),
          F::call(&Stage::revealStoveWhenBothFolded)}},
        {"dough(1)",
         {F::deactivate(&Stage::dough1), F::activate(&Stage::samosa),
          F::call(&Stage::revealStoveWhenBothFolded)}},
        {"nextButton", F::eatingSwitch()},
        {"nextDoughButton", {F::deactivate(&Stage::part1), F::activate(&Stage::part2), F::click()}},
        {"nextfillingButton",
         {F::deactivate(&Stage::part2), F::activate(&Stage::part3), F::click(), F::advert()}},
        {"nextMaterialButton", {F::deactivate(&Stage::part3), F::activate(&Stage::part4), F::click()}},
        {"nextStoveButton",
         {F::deactivate(&Stage::part4), F::activate(&Stage::part5), F::click(), F::advert()}},
        {"NextButton", F::leaving()},
    };
    return rows;
}

// Both samosas must be visible on screen, so a pair inside a hidden panel does not count yet.
void SamosaMaking::revealStoveWhenBothFolded() {
    const engine::Node* a = samosa.get();
    const engine::Node* b = samosa1.get();
    if (!a || !b) {
        logError("'samosa' or 'samosa1' is not set");
        return;
    }
    // After the first fold this is the normal way out, so it is silent, unlike the unset reference
    // above.
    if (!a->activeInScene() || !b->activeInScene()) return;
    if (engine::Node* stove = NextStoveButton.get()) {
        stove->setActive(true);
    } else {
        logError("'NextStoveButton' is not set");
    }
}

}  // namespace game
