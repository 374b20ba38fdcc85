/*
 * Carries one choice of pasta through the stage by index. A digit button shows one kind,
 * confirmChoice() turns the kind on show into its shape, and carryToStove() turns that shape into
 * the pasta of the cooking panel. No field remembers the choice: each step reads it back from
 * which nodes are active in the scene, so the steps depend on the one before. Finally
 * dressEatingPlate() copies the cooked picture to the pieces to be eaten.
 */
#include "game/dishes/pasta_making.h"

#include <string>

#include "engine/ui/image.h"

namespace game {

using F = dishes::Fx<PastaMaking>;
using P = PastaMaking;

// The three arrays are joined by index: kind 2 is pasta2 here, then shape2, then pastaShape2.
// Reordering one array alone would hand the child a different pasta from the one chosen.
const P::Kinds P::kPasta = {&P::pasta,  &P::pasta1, &P::pasta2, &P::pasta3,
                            &P::pasta4, &P::pasta5, &P::pasta6};
const P::Kinds P::kShape = {&P::shape,  &P::shape1, &P::shape2, &P::shape3,
                            &P::shape4, &P::shape5, &P::shape6};
const P::Kinds P::kPastaShape = {&P::pastaShape,  &P::pastaShape1, &P::pastaShape2, &P::pastaShape3,
                                 &P::pastaShape4, &P::pastaShape5, &P::pastaShape6};

void PastaMaking::reflect(engine::TypeBuilder<PastaMaking>& t) {
    t.field("grid", &P::grid)
        .field("powerbtn", &P::powerbtn)
        .field("hand", &P::hand)
        .field("next", &P::next)
        .required();
    // Index 0 takes the bare stem and the others add their number, so "pasta" is followed by
    // "pasta1" up to "pasta6".
    const auto family = [&t](const Kinds& kinds, const std::string& stem) {
        for (int k = 0; k < kKinds; ++k)
            t.field(k == 0 ? stem : stem + std::to_string(k), kinds[static_cast<std::size_t>(k)]).required();
    };
    family(kPasta, "pasta");
    family(kShape, "shape");
    family(kPastaShape, "pastaShape");
    t.field("bakedplate", &P::bakedplate).required().field("eatingplate", &P::eatingplate).required();
    t.field("Baby", &P::Baby).field("making", &P::making).field("eating", &P::eating);
    t.field("NextButton", &P::NextButton);
    // `part4` needs its own mark since no row targets it; carryToStove() alone turns it on.
    // `part3` is covered by the "nextShapeButton" row, which activates it.
    t.field("part1", &P::part1)
        .field("part2", &P::part2)
        .field("part3", &P::part3)
        .field("part4", &P::part4)
        .required();
    t.field("pieces", &P::pieces);
    reflectFrame(t);
}

const dishes::ButtonTable<PastaMaking>& PastaMaking::buttonTable() {
    // F::call takes methods without arguments, so the kind is fixed as a template argument.
    // Buttons count from 1 and kinds from 0: "3" runs showKindOnly<2>. The names "nextButton" and
    // "NextButton" differ by one capital and are separate rows, the first for eating and the
    // second for leaving.
    static const dishes::ButtonTable<PastaMaking> rows = {
        {"powerButton", {F::activate(&P::grid), F::disableButton(&P::powerbtn), F::deactivate(&P::hand)}},
        {"1", {F::click(), F::call(&P::showKindOnly<0>)}},
        {"2", {F::click(), F::call(&P::showKindOnly<1>)}},
        {"3", {F::click(), F::call(&P::showKindOnly<2>)}},
        {"4", {F::click(), F::call(&P::showKindOnly<3>)}},
        {"5", {F::click(), F::call(&P::showKindOnly<4>)}},
        {"6", {F::click(), F::call(&P::showKindOnly<5>)}},
        {"7", {F::click(), F::call(&P::showKindOnly<6>)}},
        {"doneButton", {F::click(), F::call(&P::confirmChoice)}},
        {"nextButton", F::then(F::eatingSwitch(), {F::call(&P::dressEatingPlate)})},
        {"nextDoughButton", {F::deactivate(&P::part1), F::activate(&P::part2), F::click(), F::advert()}},
        {"nextShapeButton", {F::deactivate(&P::part2), F::activate(&P::part3), F::click(), F::advert()}},
        {"nextStoveButton", {F::click(), F::advert(), F::call(&P::carryToStove)}},
        {"NextButton", F::leaving()},
    };
    return rows;
}

// Gives called steps the same handling of an unset reference as the table's own effects: one log
// line, and the remaining work goes on.
void PastaMaking::setActive(const Node& ref, bool on, const char* what) {
    if (engine::Node* n = ref.get())
        n->setActive(on);
    else
        logError(std::string(what) + ": reference not set");
}

// Also switches off the other six, so a new choice replaces the last one and confirmChoice() finds
// a single kind.
void PastaMaking::showKindOnly(int kind) {
    for (int k = 0; k < kKinds; ++k)
        setActive(this->*kPasta[static_cast<std::size_t>(k)], k == kind, "pasta kind");
}

// Every kind on show when confirming gets its shape; with none on show only the click happened.
void PastaMaking::confirmChoice() {
    for (int k = 0; k < kKinds; ++k) {
        // Tests visibility in the scene, not just the node's own switch, so a kind under a hidden
        // parent is passed over.
        if (!activeInScene(this->*kPasta[static_cast<std::size_t>(k)])) continue;
        setActive(this->*kShape[static_cast<std::size_t>(k)], true, "shape");
        setActive(grid, false, "grid");
        setActive(next, true, "next");
    }
}

// Without a confirmed shape the stage stays on its panel.
void PastaMaking::carryToStove() {
    // The panels change inside the loop, after a shape has been found, which ties leaving part3 to
    // having something to cook.
    for (int k = 0; k < kKinds; ++k) {
        if (!activeInScene(this->*kShape[static_cast<std::size_t>(k)])) continue;
        setActive(this->*kPastaShape[static_cast<std::size_t>(k)], true, "pastaShape");
        setActive(part3, false, "part3");
        setActive(part4, true, "part4");
    }
}

// The six pieces on the eating plate all take the picture the cooked pasta shows now.
void PastaMaking::dressEatingPlate() {
    engine::Node* plate = bakedplate.get();
    // Each level is tested before going deeper, so a plate with too few children ends in the log
    // line below and not in a null access.
    engine::Node* cooked = plate && plate->child(3) ? plate->child(3)->child(0) : nullptr;
    const engine::Image* cookedImage = cooked ? cooked->getComponent<engine::Image>() : nullptr;
    // Returning before any piece is touched leaves the eating plate with the pictures it already
    // had.
    if (!cookedImage) {
        logError("'bakedplate' has no picture at child 0 of its child 3");
        return;
    }
    engine::Node* served = eatingplate.get() ? eatingplate.get()->child(0) : nullptr;
    if (!served) {
        logError("'eatingplate' has no child 0");
        return;
    }
    // Pieces are children 0 to 5 of the plate's first child. One without an image is logged and
    // skipped, so the others are still dressed.
    for (int i = 0; i < kPlatePieces; ++i) {
        engine::Node* piece = served->child(i);
        engine::Image* image = piece ? piece->getComponent<engine::Image>() : nullptr;
        if (!image) {
            logError("piece " + std::to_string(i) + " of the eating plate has no picture");
            continue;
        }
        image->setPicture(cookedImage->getPicture());
    }
}

}  // namespace game
