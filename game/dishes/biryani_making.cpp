/*
 * Builds the field registration and the button rows for two stages from one pair of templates, so
 * an edit to either template reaches both stages. Each class passes itself as T, and the templates
 * pick up its members and its kThirdPanelButton by name. Panel rows switch one part off and the
 * next on, from part1 to part3.
 */
#include "game/dishes/biryani_making.h"

namespace game {

namespace {

template <class T>
void reflectPotStage(engine::TypeBuilder<T>& t) {
    t.field("Baby", &T::Baby).field("breakfast", &T::breakfast).field("eating", &T::eating);
    t.field("NextButton", &T::NextButton);
    t.field("part1", &T::part1).field("part2", &T::part2).field("part3", &T::part3);
    t.field("pieces", &T::pieces);
}

// Tested in this order although the stove button leads to the second panel: one press matches one row.
template <class T>
dishes::ButtonTable<T> potRows() {
    using F = dishes::Fx<T>;
    return {
        {"nextButton", F::eatingSwitch()},
        {T::kThirdPanelButton, {F::deactivate(&T::part2), F::activate(&T::part3), F::click(), F::advert()}},
        {"nextStoveButton", {F::deactivate(&T::part1), F::activate(&T::part2), F::click(), F::advert()}},
        {"NextButton", F::leaving()},
    };
}

}  // namespace

void BiryaniMaking::reflect(engine::TypeBuilder<BiryaniMaking>& t) {
    reflectPotStage(t);
    reflectFrame(t);
}

const dishes::ButtonTable<BiryaniMaking>& BiryaniMaking::buttonTable() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const dishes::ButtonTable<BiryaniMaking> rows = potRows<BiryaniMaking>();
    return rows;
}

void SoupMaking::reflect(engine::TypeBuilder<SoupMaking>& t) {
    reflectPotStage(t);
    reflectFrame(t);
}

const dishes::ButtonTable<SoupMaking>& SoupMaking::buttonTable() {
    static const dishes::ButtonTable<SoupMaking> rows = potRows<SoupMaking>();
    return rows;
}

}  // namespace game
