#pragma once
// The player's hands: press a control, tap or drag a node, press the back key, each by exact node name
// (find_by_name.h) and each played through Input, so it lands in the Input phase of a frame exactly as a
// real player's input does. Test drivers, the autoplay tool and the game's --script share these, so a
// recipe that works in one works in all. `frame` runs one frame (a harness step, or a backend frame that
// also draws).
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/input/input.h"

namespace engine::hands {

using FrameStep = std::function<void()>;

// Presses the one active node named `name` that has a Button, and runs one frame. A disabled or
// non-interactable button takes the press and does nothing, as it would for a child's finger. False, with
// the reason in `error`, when the name picks no node or more than one.
bool press(Scene& scene, std::string_view name, const FrameStep& frame, std::string* error);

// Pointer down and up at the node's world position (as a display point through the main camera) in one
// frame, and runs that frame.
bool tap(Scene& scene, std::string_view name, const FrameStep& frame, std::string* error);

// Pointer down on `what`, then moves toward `onto` over `frames` frames (one move a frame, so colliders
// meet on the way and contacts happen), then up over `onto`: frames + 2 frames in all. `onto` is followed
// if it moves, and its last place is kept if it goes away or is picked up by `what` (then it moves with the
// finger, and chasing it would carry the finger off the screen).
bool drag(Scene& scene, std::string_view what, std::string_view onto, int frames, const FrameStep& frame,
          std::string* error);

// A tap on the piece to lift it (engine/input/input.h), and its frame; false unless that piece is lifted.
bool lift(Scene& scene, std::string_view name, const FrameStep& frame, std::string* error);

// A tap on `onto` while a piece is lifted, then frames until the piece has flown there and landed; false
// when nothing is lifted or the tap lifted something else instead.
bool place(Scene& scene, std::string_view onto, const FrameStep& frame, std::string* error);

// One key of keyboard play, and its frame.
void key(Scene& scene, Key k, const FrameStep& frame);

// Tab, a frame each, until the keyboard focus is on the one active node named `name`; false when a round of
// every target never reaches it.
bool focusOn(Scene& scene, std::string_view name, const FrameStep& frame, std::string* error);

// The keyboard way of press, tap and drag: focus the control or piece and Enter; for a drag, Enter on the
// piece (it is lifted), then on the target, and frames until it has landed.
bool pressByKeys(Scene& scene, std::string_view name, const FrameStep& frame, std::string* error);
bool dragByKeys(Scene& scene, std::string_view what, std::string_view onto, const FrameStep& frame,
                std::string* error);

// The back key, and one frame for it to be taken; a per-frame poll sees it on the next frame.
void backKey(Scene& scene, const FrameStep& frame);

}  // namespace engine::hands
