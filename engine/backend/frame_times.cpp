/*
 * Collects frame times in milliseconds and sums them up on request, tracking the worst as it goes
 * and sorting a copy for the ranks.
 */
#include "engine/backend/frame_times.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameTimes::add(std::uint64_t frame, double seconds) {
    const auto ms = static_cast<float>(seconds * 1000.0);
    ms_.push_back(ms);
    // A tie keeps the earlier frame.
    if (ms > worstMs_) {
        worstMs_ = ms;
        worstFrame_ = frame;
    }
}

FrameTimes::Summary FrameTimes::summary() const {
    Summary s;
    s.count = ms_.size();
    if (ms_.empty()) return s;
    std::vector<float> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest time that at least the given share of frames stay within.
    const auto rank = [&](double share) {
        // With five times, 0.5 gives ceil(2.5) = 3, so index 2, and 0.99 gives 5, the last.
        const auto n = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
        return static_cast<double>(sorted[std::clamp<std::size_t>(n, 1, sorted.size()) - 1]);
    };
    s.medianMs = rank(0.5);
    s.p99Ms = rank(0.99);
    s.worstMs = worstMs_;
    s.worstFrame = worstFrame_;
    return s;
}

}  // namespace engine
