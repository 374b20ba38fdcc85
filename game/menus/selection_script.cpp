/*
 * Shows the dishes of one day and opens the stage of the dish that is pressed. The panel fields
 * and the day methods are listed in two arrays in day order, which lets reflect and showDay reach
 * them by number. Presses on dishes take another way: OnLevelButtons matches the button's name
 * against kDishButtons, whichever day's panel is showing.
 */
#include "game/menus/selection_script.h"

#include <string>

#include "engine/core/log.h"
#include "game/menus/dish_buttons.h"
#include "game/services/service_calls.h"

namespace game {

engine::SharedInstance<SelectionScript> SelectionScript::_instance;

// Day n sits at index n - 1, from day 1 at 0 to day 30 at 29. The order matters: two swapped
// entries would bind the wrong fields and show the wrong panels.
const std::array<SelectionScript::Panel, SelectionScript::kDays> SelectionScript::kPanels = {
    &SelectionScript::day1,  &SelectionScript::day2,  &SelectionScript::day3,  &SelectionScript::day4,
    &SelectionScript::day5,  &SelectionScript::day6,  &SelectionScript::day7,  &SelectionScript::day8,
    &SelectionScript::day9,  &SelectionScript::day10, &SelectionScript::day11, &SelectionScript::day12,
    &SelectionScript::day13, &SelectionScript::day14, &SelectionScript::day15, &SelectionScript::day16,
    &SelectionScript::day17, &SelectionScript::day18, &SelectionScript::day19, &SelectionScript::day20,
    &SelectionScript::day21, &SelectionScript::day22, &SelectionScript::day23, &SelectionScript::day24,
    &SelectionScript::day25, &SelectionScript::day26, &SelectionScript::day27, &SelectionScript::day28,
    &SelectionScript::day29, &SelectionScript::day30,
};

// Kept in the same day order as kPanels, because reflect derives each method's name from its
// index.
const std::array<SelectionScript::DayOperation, SelectionScript::kDays> SelectionScript::kDayOperations = {
    &SelectionScript::Day1,  &SelectionScript::Day2,  &SelectionScript::Day3,  &SelectionScript::Day4,
    &SelectionScript::Day5,  &SelectionScript::Day6,  &SelectionScript::Day7,  &SelectionScript::Day8,
    &SelectionScript::Day9,  &SelectionScript::Day10, &SelectionScript::Day11, &SelectionScript::Day12,
    &SelectionScript::Day13, &SelectionScript::Day14, &SelectionScript::Day15, &SelectionScript::Day16,
    &SelectionScript::Day17, &SelectionScript::Day18, &SelectionScript::Day19, &SelectionScript::Day20,
    &SelectionScript::Day21, &SelectionScript::Day22, &SelectionScript::Day23, &SelectionScript::Day24,
    &SelectionScript::Day25, &SelectionScript::Day26, &SelectionScript::Day27, &SelectionScript::Day28,
    &SelectionScript::Day29, &SelectionScript::Day30,
};

void SelectionScript::reflect(engine::TypeBuilder<SelectionScript>& t) {
    // The names are built from the number: day 7 binds kPanels[6] as "day7" and, in the next loop,
    // kDayOperations[6] as "Day7". Only the capital tells field and method apart.
    for (int day = 1; day <= kDays; ++day) {
        t.field("day" + std::to_string(day), kPanels[static_cast<std::size_t>(day - 1)]).required();
    }
    for (int day = 1; day <= kDays; ++day) {
        t.method("Day" + std::to_string(day), kDayOperations[static_cast<std::size_t>(day - 1)]);
    }
    t.method("OnLevelButtons", &SelectionScript::OnLevelButtons);
}

SelectionScript* SelectionScript::Instance() {
    // A recorded screen whose node is already waiting to be destroyed is forgotten first, so get()
    // does not hand out one that is on its way out.
    if (SelectionScript* recorded = _instance.recorded(); recorded && recorded->node()->pendingDestroy()) {
        _instance.clear();
    }
    return _instance.get();
}

// Goes through every panel on each call, so no earlier day has to be remembered: showDay(3) turns
// day3 on and the others off. A number outside 1 to 30 would match none and hide them all.
void SelectionScript::showDay(int day) {
    for (int n = 1; n <= kDays; ++n) {
        engine::Node* panel = (this->*kPanels[static_cast<std::size_t>(n - 1)]).get();
        if (!panel) {
            engine::log::error("SelectionScript on '" + node()->name() + "': panel 'day" + std::to_string(n) +
                               "' is not set");
            // One missing panel is logged and passed over, so the remaining days still switch.
            continue;
        }
        panel->setActive(n == day);
    }
}

void SelectionScript::OnLevelButtons() {
    const std::string pressed = pressedName(*this);
    // Names are compared whole: "pizzaD6" opens D6PIZZA, while a name missing from the table gives
    // neither click nor navigation.
    for (const DishButton& button : kDishButtons) {
        if (pressed != button.name) continue;
        playClick(*this);
        if (auto* navigation = service<NavigationManager>(*this)) navigation->ReplaceScene(button.stage);
    }
}

}  // namespace game
