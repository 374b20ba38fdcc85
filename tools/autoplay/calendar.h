#pragma once
// The whole calendar as a child walks it, in one game on a fresh store that only the game writes: day 1's
// first dish, its leave button, day 2 opening on the day selection, and so on to day 30; then every other
// dish of every day from the day selection.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tools/autoplay/play.h"
#include "tools/autoplay/rule_coverage.h"

namespace autoplay {

struct CalendarRun {
    std::vector<Outcome> visits;  // in the order played
    std::vector<int> daysOpened;  // days 2 … 30 in the order the day selection showed them open
    // What stopped the walk through the days ("day 7 did not open after D6PIZZA"); empty when it reached
    // day 30.
    std::string walkStopped;
    int advertsClosed = 0;  // by their close button, as they came up
    int coinsAtStart = 0;
    int coinsAtEnd = 0;
    double sceneSeconds = 0;
    double wallSeconds = 0;
    RuleCounts fired;
    // Each rule of the table that no visit fired, with the reason content gives for it.
    std::vector<std::pair<std::string, std::string>> neverFired;

    int finished() const;
    bool ok() const;  // the walk reached day 30 and every value finished
};

CalendarRun playCalendar(const std::filesystem::path& content, bool verbose);

// The dish values of the calendar in the order the day selection offers them: by day, then by slot.
std::vector<game::GameScene> calendarOrder();

}  // namespace autoplay
