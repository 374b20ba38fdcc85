#pragma once
// The scene clock: advanced once per frame by a fixed or measured step, never read from the wall clock, so
// tests and tools replay exactly.
#include <cstdint>

namespace engine {

struct SceneClock {
    double time = 0;       // seconds since the scene started, at the start of the current frame
    double deltaTime = 0;  // the step of the current frame
    std::uint64_t frame = 0;

    void advance(double dt) {
        deltaTime = dt;
        time += dt;
        ++frame;
    }
    // Time comparisons tolerate the rounding of summed steps (120 steps of 1/60 s are 2 s).
    static constexpr double kEpsilon = 1e-6;
    bool reached(double at) const { return time + kEpsilon >= at; }
};

}  // namespace engine
