#pragma once
// How long each frame took the frame thread (events, the scene's frame, drawing, presenting; not the wait
// for the display), for the run's report and benchmarks.
#include <cstdint>
#include <vector>

namespace engine {

class FrameTimes {
public:
    // The frame numbered `frame` (the scene clock's) took `seconds`.
    void add(std::uint64_t frame, double seconds);

    struct Summary {
        std::size_t count = 0;
        double medianMs = 0;
        double p99Ms = 0;  // the time 99 % of frames stay within
        double worstMs = 0;
        std::uint64_t worstFrame = 0;
    };
    Summary summary() const;

private:
    std::vector<float> ms_;
    float worstMs_ = -1;
    std::uint64_t worstFrame_ = 0;
};

}  // namespace engine
