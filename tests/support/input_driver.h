#pragma once
// The player's hands for tests: engine/input/player_hands.h driven by a Harness. A name that picks no node
// or more than one is an error naming it: the message goes to `error` when one is given, otherwise it fails
// the running test.
#include <string>
#include <string_view>

#include "tests/support/harness.h"

namespace support {

// Presses the one active node named `name` that has a Button, and runs one frame. A disabled or
// non-interactable button takes the press and does nothing, as it would for a child's finger.
bool press(Harness& h, std::string_view name, std::string* error = nullptr);

// Pointer down and up at the node's world position (as a display point through the main camera) in one
// frame, and runs that frame.
bool tap(Harness& h, std::string_view name, std::string* error = nullptr);

// Pointer down on `what`, then moves toward `onto` over `frames` frames (one move a frame, so colliders
// meet on the way and contacts happen), then up over `onto`: frames + 2 frames in all. `onto` is followed
// if it moves, and its last place is kept if it goes away.
bool drag(Harness& h, std::string_view what, std::string_view onto, int frames = 12,
          std::string* error = nullptr);

// The back key, and one frame for it to be taken; a per-frame poll sees it on the next frame.
void backKey(Harness& h);

}  // namespace support
