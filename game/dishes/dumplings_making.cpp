/*
 * Runs the dumplings stage from a table that ties button names to lists of effects. wrapperRows
 * makes one row for each of the five wrappers, and buttonTable places those between the row that
 * opens the second panel and the machine, stove and closing rows. A wrapper's row calls fold<k>,
 * which passes k to foldWrapper, and that switches one element of dough off and one of dumpling on
 * through setElement.
 */
#include "game/dishes/dumplings_making.h"

#include <string>
#include <type_traits>
#include <utility>

namespace game {

using Stage = DumplingsMaking;
using F = dishes::Fx<Stage>;

void DumplingsMaking::reflect(engine::TypeBuilder<Stage>& t) {
    // Folding uses indices 0 to 4 of both lists, hence the minimum of kWrappers elements on each.
    t.field("dough", &Stage::dough)
        .atLeast(kWrappers)
        .field("dumpling", &Stage::dumpling)
        .atLeast(kWrappers)
        .field("dumplingMachine", &Stage::dumplingMachine)
        .field("powerOn", &Stage::powerOn)
        .field("hand", &Stage::hand)
        .field("doughhand", &Stage::doughhand)
        .field("pastehand", &Stage::pastehand)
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

// Pressing a wrapper folds it and hides the wrapper hint; every wrapper but the first (the last one filled)
// points on to the next filling.
dishes::ButtonTable<Stage> DumplingsMaking::wrapperRows() {
    // k arrives as a type because fold<k> needs a compile-time constant, which an ordinary int
    // parameter could not give.
    const auto row = []<int k>(std::integral_constant<int, k>) {
        dishes::Row<Stage> r{kWrapperNames[k], {F::call(&Stage::fold<k>), F::deactivate(&Stage::doughhand)}};
        if (k != 0) r.effects.push_back(F::activate(&Stage::pastehand));
        return r;
    };
    // Expands to the rows for k = 0 to 4. Raising kWrappers needs a new entry in kWrapperNames
    // too, or the extra row gets an empty name.
    return [&]<std::size_t... k>(std::index_sequence<k...>) {
        return dishes::ButtonTable<Stage>{row(std::integral_constant<int, static_cast<int>(k)>{})...};
    }
    (std::make_index_sequence<kWrappers>{});
}

const dishes::ButtonTable<Stage>& DumplingsMaking::buttonTable() {
    static const dishes::ButtonTable<Stage> rows = [] {
        dishes::ButtonTable<Stage> table = {
            {"nextdumplingfillingButton", {F::deactivate(&Stage::part1), F::activate(&Stage::part2)}},
        };
        for (auto& row : wrapperRows()) table.push_back(std::move(row));
        dishes::ButtonTable<Stage> steps = {
            {"machineButton",
             {F::activate(&Stage::powerOn), F::deactivate(&Stage::hand),
              F::startAnimation(&Stage::dumplingMachine), F::click()}},
            {"nextStoveButton", {F::deactivate(&Stage::part2), F::activate(&Stage::part3), F::click()}},
            {"nextButton", F::eatingSwitch()},
            {"NextButton", F::leaving()},
        };
        table.insert(table.end(), steps.begin(), steps.end());
        return table;
    }();
    return rows;
}

void DumplingsMaking::setElement(std::vector<NodeRef>& list, const char* what, int index, bool active) {
    // An index past the end and an unset reference both end as a null node, so either is logged
    // and skipped. The index has to be zero or more, since only the upper end is compared.
    engine::Node* node =
        index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get() : nullptr;
    if (!node) {
        logError(std::string("'") + what + "' has no element " + std::to_string(index));
        return;
    }
    node->setActive(active);
}

// The lists run in opposite directions: pressing wrapper 1 hides dough[1] and shows dumpling[3],
// since 5 - 1 - 1 = 3. The two calls are independent, so a missing wrapper is logged and its
// dumpling is still shown.
void DumplingsMaking::foldWrapper(int k) {
    setElement(dough, "dough", k, false);
    setElement(dumpling, "dumpling", kWrappers - 1 - k, true);
}

}  // namespace game
