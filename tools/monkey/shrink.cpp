#include "tools/monkey/shrink.h"

namespace monkey {

namespace {
// Faults are alike when they say the same thing before any detail a rerun may change (a frame, a number).
std::string kindOf(const std::string& fault) {
    return fault.substr(0, fault.find(':'));
}
}  // namespace

std::vector<Event> shrink(std::vector<Event> events,
                          const std::function<std::string(const std::vector<Event>&)>& fault, int budget) {
    const std::string wanted = kindOf(fault(events));
    if (wanted.empty()) return events;
    for (std::size_t slice = events.size() / 2; slice >= 1 && budget > 0; slice /= 2) {
        for (std::size_t at = 0; at + slice <= events.size() && budget > 0;) {
            std::vector<Event> fewer(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(at));
            fewer.insert(fewer.end(), events.begin() + static_cast<std::ptrdiff_t>(at + slice), events.end());
            --budget;
            const std::string seen = fault(fewer);
            if (!seen.empty() && kindOf(seen) == wanted) {
                events = std::move(fewer);  // the slice was not needed; try the same place again
            } else {
                at += slice;
            }
        }
        if (slice == 1) break;
    }
    return events;
}

}  // namespace monkey
