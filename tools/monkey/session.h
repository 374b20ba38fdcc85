#pragma once
// One monkey run on a fresh game: content loaded anew, a store in a scratch folder with every day open (as a
// parent may choose, so random hands reach every authored stage), local adverts that come often, the
// headless backend. After each event it checks that the game is still sound.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/monkey/events.h"

namespace monkey {

struct Options {
    std::filesystem::path content;
    std::uint32_t seed = 1;
    bool draw = false;                 // draw every frame (slower; the logic is the same)
    std::vector<std::string> allowed;  // error lines holding one of these are not faults
};

struct Outcome {
    bool failed = false;
    std::string fault;         // what went wrong, in one line
    std::size_t failedAt = 0;  // index of the event after which it was seen
    std::uint64_t frames = 0;
    std::uint64_t relaunches = 0;  // the game quit (back on the main menu) and was started again
    std::set<std::string> screens;
    std::uint64_t advertEvents = 0;  // events that began over a house advert
    std::uint64_t gateEvents = 0;    // events that began over the grown-up gate
};

// Plays `events` in order, or, with `generate`, makes `count` events as it goes and appends them to
// `events`. Stops at the first fault.
Outcome play(const Options& options, std::vector<Event>& events, std::optional<std::size_t> generate);

}  // namespace monkey
