#pragma once
// Drives a headless scene the way a player's session would: build a small tree, step frames and time,
// read the log. Presses, taps and drags go through input_driver.h; sounds and adverts are heard by the
// fixtures built on it.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "tests/support/temp_dir.h"

namespace support {

class Harness {
public:
    static constexpr double kStep = 1.0 / 60.0;

    explicit Harness(std::uint32_t seed = 1) : scene_(seed) {}

    engine::Scene& scene() { return scene_; }
    engine::LogCapture& log() { return log_; }
    double time() const { return scene_.time(); }

    engine::Node* root(std::string name) { return scene_.createRoot(std::move(name)); }

    void frames(int count, double dt = kStep) {
        for (int i = 0; i < count; ++i) scene_.frame(dt);
    }
    // Runs whole frames until `seconds` more of scene time have passed.
    void advance(double seconds, double dt = kStep) {
        const double until = scene_.time() + seconds;
        while (scene_.time() + engine::SceneClock::kEpsilon < until) scene_.frame(dt);
    }

private:
    engine::LogCapture log_;  // first, so it outlives the scene's last words
    engine::Scene scene_;
};

}  // namespace support
