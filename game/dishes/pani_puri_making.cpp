/*
 * Turns button presses into puris and panel changes, and opens up the filling once four puris are
 * showing. The frame looks up the pressed name in buttonTable() and runs that row's effects in
 * order. The four dough rows end in readyForFillingWhenAllPuffed(), which keeps no counter and
 * judges by the live state of the nodes in kPuris. The other rows swap panels, switch to the
 * eating view or leave the stage.
 */
#include "game/dishes/pani_puri_making.h"

#include <algorithm>

#include "game/cooking/node_ops.h"

namespace game {

using Stage = PaniPuriMaking;
using F = dishes::Fx<Stage>;

void PaniPuriMaking::reflect(engine::TypeBuilder<Stage>& t) {
    // `pointer` and `paste` are marked required by hand because they are used inside a called
    // step, and reflectFrame() can derive requirements only from targets named in the rows.
    t.field("dough", &Stage::dough)
        .field("dough1", &Stage::dough1)
        .field("dough2", &Stage::dough2)
        .field("dough3", &Stage::dough3)
        .field("puri", &Stage::puri)
        .field("puri1", &Stage::puri1)
        .field("puri2", &Stage::puri2)
        .field("puri3", &Stage::puri3)
        .field("pointer", &Stage::pointer)
        .required()
        .field("paste", &Stage::paste)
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
    // Comes last because the frame looks up fields that must already be declared above.
    reflectFrame(t);
}

const std::array<dishes::NodeField<Stage>, 4> PaniPuriMaking::kPuris = {&Stage::puri, &Stage::puri1,
                                                                        &Stage::puri2, &Stage::puri3};

// The steps are tested in this order; the panels still go part1, part2, part3, part4, part5.
const dishes::ButtonTable<Stage>& PaniPuriMaking::buttonTable() {
    // The check must follow the activation: on the fourth press it then finds four puris, while
    // placed first it would find three and leave the filling shut.
    const auto puff = [](dishes::NodeField<Stage> portion, dishes::NodeField<Stage> puffed) {
        return std::vector<dishes::Effect<Stage>>{F::deactivate(portion), F::activate(puffed),
                                                  F::call(&Stage::readyForFillingWhenAllPuffed)};
    };
    static const dishes::ButtonTable<Stage> rows = {
        {"dough", puff(&Stage::dough, &Stage::puri)},
        {"dough(1)", puff(&Stage::dough1, &Stage::puri1)},
        {"dough (2)", puff(&Stage::dough2, &Stage::puri2)},
        {"dough (3)", puff(&Stage::dough3, &Stage::puri3)},
        {"nextButton", F::eatingSwitch()},
        {"nextDoughButton",
         {F::deactivate(&Stage::part1), F::activate(&Stage::part2), F::click(), F::advert()}},
        {"nextfillingButton",
         {F::deactivate(&Stage::part4), F::activate(&Stage::part5), F::click(), F::advert()}},
        {"nextMaterialButton", {F::deactivate(&Stage::part2), F::activate(&Stage::part3), F::click()}},
        {"nextStoveButton",
         {F::deactivate(&Stage::part3), F::activate(&Stage::part4), F::click(), F::advert()}},
        {"NextButton", F::leaving()},
    };
    return rows;
}

// All four puris must be on screen; one inside a hidden panel does not count.
void PaniPuriMaking::readyForFillingWhenAllPuffed() {
    // An unset reference counts as not puffed, so three active puris and one unset or hidden give
    // false and nothing changes.
    const bool allPuffed = std::ranges::all_of(kPuris, [this](dishes::NodeField<Stage> f) {
        const engine::Node* n = (this->*f).get();
        return n && n->activeInScene();
    });
    if (!allPuffed) return;
    // An unset pointer is logged without returning, so the paste below is still made draggable.
    if (engine::Node* hint = pointer.get()) {
        hint->setActive(true);
    } else {
        logError("'pointer' is not set");
    }
    engine::Node* filling = paste.get();
    if (!filling) {
        logError("'paste' is not set");
    } else if (const ops::Outcome done = ops::apply(ops::Word::EnableApplicator, *filling); !done) {
        logError("'" + filling->name() + "' has no " + done.missing);
    }
}

}  // namespace game
