/*
 * Wraps the engine's player hands for tests: each call runs harness frames as its steps, and a
 * failed press, tap or drag goes to the caller's string or fails the running test.
 */
#include "tests/support/input_driver.h"

#include <gtest/gtest.h>

#include "engine/input/player_hands.h"

namespace support {

namespace {
// Without an error slot, a failed step fails the running test.
bool report(bool ok, const std::string& why, std::string* error) {
    if (!ok) {
        if (error) {
            *error = why;
        } else {
            ADD_FAILURE() << why;
        }
    }
    return ok;
}

// Holds the harness by reference, so the step must not outlive it.
engine::hands::FrameStep stepOf(Harness& h) {
    return [&h] { h.frames(1); };
}
}  // namespace

bool press(Harness& h, std::string_view name, std::string* error) {
    std::string why;
    // The reason is bound by reference, so report reads the text the press wrote, whatever order
    // the arguments are evaluated in.
    return report(engine::hands::press(h.scene(), name, stepOf(h), &why), why, error);
}

bool tap(Harness& h, std::string_view name, std::string* error) {
    std::string why;
    return report(engine::hands::tap(h.scene(), name, stepOf(h), &why), why, error);
}

bool drag(Harness& h, std::string_view what, std::string_view onto, int frames, std::string* error) {
    std::string why;
    return report(engine::hands::drag(h.scene(), what, onto, frames, stepOf(h), &why), why, error);
}

void backKey(Harness& h) {
    engine::hands::backKey(h.scene(), stepOf(h));
}

}  // namespace support
