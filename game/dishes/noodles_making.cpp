/*
 * Describes the noodles stage wholly as data: reflect names the node fields, and buttonTable ties
 * five buttons to their effects, with no press handlers of the stage's own. part1 gives way to
 * part2 and then to part3, and machineButton starts noodleMachine.
 */
#include "game/dishes/noodles_making.h"

namespace game {

using Stage = NoodlesMaking;
using F = dishes::Fx<Stage>;

void NoodlesMaking::reflect(engine::TypeBuilder<Stage>& t) {
    t.field("noodleMachine", &Stage::noodleMachine)
        .field("hand", &Stage::hand)
        .field("machinehand", &Stage::machinehand)
        .field("Baby", &Stage::Baby)
        .field("breakfast", &Stage::breakfast)
        .field("eating", &Stage::eating)
        .field("part1", &Stage::part1)
        .field("part2", &Stage::part2)
        .field("part3", &Stage::part3)
        .field("pieces", &Stage::pieces)
        .field("NextButton", &Stage::NextButton);
    reflectFrame(t);
}

// Unlike the dumpling machine this one has no power light, and starting it leaves the machine hint alone.
const dishes::ButtonTable<Stage>& NoodlesMaking::buttonTable() {
    // Built once and shared by every instance of the stage, which works because the effects are
    // given pointers to members and not the nodes of one object.
    static const dishes::ButtonTable<Stage> rows = {
        {"nextNoodleButton",
         {F::deactivate(&Stage::part1), F::activate(&Stage::part2), F::activate(&Stage::machinehand),
          F::click()}},
        {"machineButton",
         {F::deactivate(&Stage::hand), F::startAnimation(&Stage::noodleMachine), F::click()}},
        {"nextStoveButton", {F::deactivate(&Stage::part2), F::activate(&Stage::part3), F::click()}},
        {"nextButton", F::eatingSwitch()},
        {"NextButton", F::leaving()},
    };
    return rows;
}

}  // namespace game
