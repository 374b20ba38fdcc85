#pragma once
// Makes a failing run shorter: drops ever smaller slices of its events while the same fault still shows.
#include <functional>
#include <string>
#include <vector>

#include "tools/monkey/events.h"

namespace monkey {

// `fault` replays a list and gives the fault it shows ("" when none). Returns the shortest list found whose
// fault starts like the original's; at most `budget` replays.
std::vector<Event> shrink(std::vector<Event> events,
                          const std::function<std::string(const std::vector<Event>&)>& fault, int budget);

}  // namespace monkey
