#pragma once
// The day keys of the preference store: "day2Button" … "day30Button", 1 when that day is open. Day 1 has
// no key (it is always open) and there is no key past day 30.
#include <array>
#include <string_view>

namespace game::progress {

inline constexpr int kFirstLockedDay = 2;
inline constexpr int kLastDay = 30;
inline constexpr int kLockedDayCount = kLastDay - kFirstLockedDay + 1;

// The one value that opens a day; anything else, absent included, leaves it locked.
inline constexpr int kOpen = 1;

inline constexpr std::array<std::string_view, kLockedDayCount> kDayKeys = {
    "day2Button",  "day3Button",  "day4Button",  "day5Button",  "day6Button",  "day7Button",
    "day8Button",  "day9Button",  "day10Button", "day11Button", "day12Button", "day13Button",
    "day14Button", "day15Button", "day16Button", "day17Button", "day18Button", "day19Button",
    "day20Button", "day21Button", "day22Button", "day23Button", "day24Button", "day25Button",
    "day26Button", "day27Button", "day28Button", "day29Button", "day30Button",
};

// The key of day `day` (2 … 30).
constexpr std::string_view dayKey(int day) {
    return kDayKeys[static_cast<std::size_t>(day - kFirstLockedDay)];
}

}  // namespace game::progress
