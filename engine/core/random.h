#pragma once
// The scene's seeded random generator: the same seed gives the same run.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
    void reseed(std::uint32_t seed) { engine_.seed(seed); }
    // An integer in [low, highExclusive); low when the range is empty.
    int range(int low, int highExclusive) {
        if (highExclusive <= low) return low;
        return std::uniform_int_distribution<int>(low, highExclusive - 1)(engine_);
    }
    // A float in [low, high].
    float range(float low, float high) {
        if (high <= low) return low;
        return std::uniform_real_distribution<float>(low, high)(engine_);
    }

private:
    std::mt19937 engine_;
};

}  // namespace engine
