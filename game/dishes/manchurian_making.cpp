/*
 * Turns kBallSets, a table of tap names and shapes, into the buttons of the Manchurian stage.
 * ballRows walks the five sets and makes one row for each tap, twenty in all; buttonTable appends
 * five panel steps and the two closing buttons, giving twenty-seven rows. No tap counter is kept:
 * progress shows only in which shape nodes are active, and each tap's row names the shape it hides
 * and the one it shows.
 */
#include "game/dishes/manchurian_making.h"

namespace game {

using Stage = ManchurianMaking;
using F = dishes::Fx<Stage>;

void ManchurianMaking::reflect(engine::TypeBuilder<Stage>& t) {
    // The five families of names differ only in the number of n's and, in the last two, the
    // missing i, so a slip can still compile and bind the wrong node. Each string is spelt exactly
    // like its member.
    t.field("manchurian", &Stage::manchurian)
        .field("manchurian1", &Stage::manchurian1)
        .field("manchurian2", &Stage::manchurian2)
        .field("manchurian3", &Stage::manchurian3)
        .field("manchurianball", &Stage::manchurianball)
        .field("tutorial", &Stage::tutorial)
        .field("ballhand", &Stage::ballhand)
        .field("manchuriann", &Stage::manchuriann)
        .field("manchuriann1", &Stage::manchuriann1)
        .field("manchuriann2", &Stage::manchuriann2)
        .field("manchuriann3", &Stage::manchuriann3)
        .field("manchuriannball", &Stage::manchuriannball)
        .field("manchuriannn", &Stage::manchuriannn)
        .field("manchuriannn1", &Stage::manchuriannn1)
        .field("manchuriannn2", &Stage::manchuriannn2)
        .field("manchuriannn3", &Stage::manchuriannn3)
        .field("manchuriannnball", &Stage::manchuriannnball)
        .field("manchurannn", &Stage::manchurannn)
        .field("manchurannn1", &Stage::manchurannn1)
        .field("manchurannn2", &Stage::manchurannn2)
        .field("manchurannn3", &Stage::manchurannn3)
        .field("manchurannnball", &Stage::manchurannnball)
        .field("manchurann", &Stage::manchurann)
        .field("manchurann1", &Stage::manchurann1)
        .field("manchurann2", &Stage::manchurann2)
        .field("manchurann3", &Stage::manchurann3)
        .field("manchurannball", &Stage::manchurannball)
        .field("Baby", &Stage::Baby)
        .field("breakfast", &Stage::breakfast)
        .field("eating", &Stage::eating)
        .field("part1", &Stage::part1)
        .field("part2", &Stage::part2)
        .field("part3", &Stage::part3)
        .field("part4", &Stage::part4)
        .field("part5", &Stage::part5)
        .field("part6", &Stage::part6)
        .field("pieces", &Stage::pieces)
        .field("NextButton", &Stage::NextButton);
    reflectFrame(t);
}

// The first tap of set k is "mixture" and then "mixture1".."mixture4"; the later taps number on across the
// sets, "mixture (1)" to "mixture (15)".
const std::array<Stage::BallSet, 5> ManchurianMaking::kBallSets = {{
    {{"mixture", "mixture (1)", "mixture (2)", "mixture (3)"},
     {&Stage::manchurian, &Stage::manchurian1, &Stage::manchurian2, &Stage::manchurian3,
      &Stage::manchurianball}},
    {{"mixture1", "mixture (4)", "mixture (5)", "mixture (6)"},
     {&Stage::manchuriann, &Stage::manchuriann1, &Stage::manchuriann2, &Stage::manchuriann3,
      &Stage::manchuriannball}},
    {{"mixture2", "mixture (7)", "mixture (8)", "mixture (9)"},
     {&Stage::manchuriannn, &Stage::manchuriannn1, &Stage::manchuriannn2, &Stage::manchuriannn3,
      &Stage::manchuriannnball}},
    {{"mixture3", "mixture (10)", "mixture (11)", "mixture (12)"},
     {&Stage::manchurannn, &Stage::manchurannn1, &Stage::manchurannn2, &Stage::manchurannn3,
      &Stage::manchurannnball}},
    {{"mixture4", "mixture (13)", "mixture (14)", "mixture (15)"},
     {&Stage::manchurann, &Stage::manchurann1, &Stage::manchurann2, &Stage::manchurann3,
      &Stage::manchurannball}},
}};

namespace {

// Each tap swaps the current shape for the next, silently; the tap that makes the ball also moves the hint
// from the mixture to the ball.
dishes::ButtonTable<Stage> ballRows() {
    dishes::ButtonTable<Stage> rows;
    for (const Stage::BallSet& set : Stage::kBallSets) {
        // shapes holds one entry more than taps, so shapes[tap + 1] stays inside the array for the
        // last tap too. In the second set, tap 2 is "mixture (5)" and swaps manchuriann2 for
        // manchuriann3; tap 3 is "mixture (6)" and swaps manchuriann3 for manchuriannball.
        for (std::size_t tap = 0; tap < set.taps.size(); ++tap) {
            // The row switches two fixed nodes without looking at the current shape, so the taps
            // of a set have to come in order; otherwise an earlier shape stays on beside the new
            // one.
            dishes::Row<Stage> row{set.taps[tap],
                                   {F::deactivate(set.shapes[tap]), F::activate(set.shapes[tap + 1])}};
            // True for tap 3 of each set, where shapes[4] is the ball. The two hints are shared by
            // the five sets, so each finished ball repeats the same switches.
            if (tap + 1 == set.taps.size()) {
                row.effects.push_back(F::deactivate(&Stage::tutorial));
                row.effects.push_back(F::activate(&Stage::ballhand));
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

}  // namespace

const dishes::ButtonTable<Stage>& ManchurianMaking::buttonTable() {
    // Filled once, on the first call, by a lambda that runs on the spot, because part of the rows
    // come from a loop and not from a fixed list. Later calls return the same table.
    static const dishes::ButtonTable<Stage> rows = [] {
        dishes::ButtonTable<Stage> table = ballRows();
        // The first five rows each hide one part and show the next, from part1 to part6, so a
        // panel added in the middle changes the steps on both sides of it. nextButton and
        // NextButton are separate rows whose names differ only in the case of the first letter.
        dishes::ButtonTable<Stage> steps = {
            {"nextPouringButton", {F::deactivate(&Stage::part1), F::activate(&Stage::part2), F::click()}},
            {"nextRollMakingButton", {F::deactivate(&Stage::part2), F::activate(&Stage::part3), F::click()}},
            {"nextfryballButton", {F::deactivate(&Stage::part3), F::activate(&Stage::part4), F::click()}},
            {"nextGravyButton", {F::deactivate(&Stage::part4), F::activate(&Stage::part5), F::click()}},
            {"nextToppingButton", {F::deactivate(&Stage::part5), F::activate(&Stage::part6), F::click()}},
            {"nextButton", F::eatingSwitch()},
            {"NextButton", F::leaving()},
        };
        table.insert(table.end(), steps.begin(), steps.end());
        return table;
    }();
    return rows;
}

}  // namespace game
