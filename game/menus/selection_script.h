#pragma once
// SelectionScript: the dish selection. One panel of dish buttons per day; the day selection asks for the
// panel of the chosen day, and a dish button opens that dish's stage.
#include <array>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/shared_instance.h"

namespace game {

class SelectionScript : public engine::ComponentOf<SelectionScript> {
public:
    static constexpr const char* kTypeName = "SelectionScript";
    static void reflect(engine::TypeBuilder<SelectionScript>& t);

    static constexpr int kDays = 30;

    // The dish selection on screen now. A recorded one that is gone or on its way out (an earlier visit's
    // screen) is forgotten and the live screen's is found instead.
    static SelectionScript* Instance();

    // The day panels, set in the screen template.
    engine::Ref<engine::Node> day1, day2, day3, day4, day5, day6, day7, day8, day9, day10;
    engine::Ref<engine::Node> day11, day12, day13, day14, day15, day16, day17, day18, day19, day20;
    engine::Ref<engine::Node> day21, day22, day23, day24, day25, day26, day27, day28, day29, day30;

    // Day N shows the panel of day N and hides the 29 others.
    void Day1() { showDay(1); }
    void Day2() { showDay(2); }
    void Day3() { showDay(3); }
    void Day4() { showDay(4); }
    void Day5() { showDay(5); }
    void Day6() { showDay(6); }
    void Day7() { showDay(7); }
    void Day8() { showDay(8); }
    void Day9() { showDay(9); }
    void Day10() { showDay(10); }
    void Day11() { showDay(11); }
    void Day12() { showDay(12); }
    void Day13() { showDay(13); }
    void Day14() { showDay(14); }
    void Day15() { showDay(15); }
    void Day16() { showDay(16); }
    void Day17() { showDay(17); }
    void Day18() { showDay(18); }
    void Day19() { showDay(19); }
    void Day20() { showDay(20); }
    void Day21() { showDay(21); }
    void Day22() { showDay(22); }
    void Day23() { showDay(23); }
    void Day24() { showDay(24); }
    void Day25() { showDay(25); }
    void Day26() { showDay(26); }
    void Day27() { showDay(27); }
    void Day28() { showDay(28); }
    void Day29() { showDay(29); }
    void Day30() { showDay(30); }

    // Bound to every dish button: opens the stage of the pressed one.
    void OnLevelButtons();

    using Panel = engine::Ref<engine::Node> SelectionScript::*;
    using DayOperation = void (SelectionScript::*)();
    static const std::array<Panel, kDays> kPanels;
    static const std::array<DayOperation, kDays> kDayOperations;

private:
    void showDay(int day);

    static engine::SharedInstance<SelectionScript> _instance;
};

}  // namespace game
