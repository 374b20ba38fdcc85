/*
 * Registers the chowmein stage's nodes and maps its buttons to effects. Three rows carry the
 * player from part1 to part4, one panel at a time.
 */
#include "game/dishes/chowmein_making.h"

namespace game {

using Stage = ChowmeinMaking;
using F = dishes::Fx<Stage>;

void ChowmeinMaking::reflect(engine::TypeBuilder<Stage>& t) {
    t.field("Baby", &Stage::Baby)
        .field("breakfast", &Stage::breakfast)
        .field("eating", &Stage::eating)
        .field("part1", &Stage::part1)
        .field("part2", &Stage::part2)
        .field("part3", &Stage::part3)
        .field("part4", &Stage::part4)
        .field("pieces", &Stage::pieces)
        .field("NextButton", &Stage::NextButton);
    reflectFrame(t);
}

const dishes::ButtonTable<Stage>& ChowmeinMaking::buttonTable() {
    // The rows hold member pointers rather than nodes, so this one table can serve every
    // ChowmeinMaking object.
    static const dishes::ButtonTable<Stage> rows = {
        {"nextCuttingButton", {F::deactivate(&Stage::part1), F::activate(&Stage::part2), F::click()}},
        {"nextStoveButton", {F::deactivate(&Stage::part2), F::activate(&Stage::part3), F::click()}},
        {"nextChowmeinButton", {F::deactivate(&Stage::part3), F::activate(&Stage::part4), F::click()}},
        {"nextButton", F::eatingSwitch()},
        {"NextButton", F::leaving()},
    };
    return rows;
}

}  // namespace game
