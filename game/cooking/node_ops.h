#pragma once
// The node-level effect words that the applicator's rule table and the stages' button tables share, and
// the one place each of them is carried out: switching an object on or off, enabling one of its
// components, making its button pressable, starting its animation, handing it to another parent where it
// stands, and the two tweens a recipe starts (to a marker, to a scale). A caller resolves its own targets
// and reports a missing one in its own words (a rule's id, a button row's name).
#include <cstdint>

#include "engine/core/node.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace game::ops {

enum class Word : std::uint8_t {
    Activate,
    Deactivate,
    EnableApplicator,  // the object can be dragged
    DisableApplicator,
    EnableCollider,
    DisableCollider,
    ShowPicture,  // the image only; the object and its children stay as they are
    HidePicture,
    StartAnimation,  // the animation player plays when enabled
    EnableButton,    // pressable from now on, whichever of its two flags the content left off
    DisableButton,   // ignores presses
};

// The word as a recipe says it ("enable button"), for log lines.
const char* wordName(Word word);

// What an operation lacked: the node and the component type it has not. Empty when it acted.
struct Outcome {
    const engine::Node* node = nullptr;
    const char* missing = nullptr;
    explicit operator bool() const { return missing == nullptr; }
};

// Carries out `word` on `node`.
Outcome apply(Word word, engine::Node& node);

// `what` becomes the last child of `to` and stays where it is on screen; from then on it moves with `to`.
void attachKeepingWorld(engine::Node& what, engine::Node& to);

// `to`'s image takes the picture `from`'s image shows.
Outcome copyPicture(const engine::Node& from, engine::Node& to);

// A move-to tween of `obj` to the world x and y of `marker`, read now; z unchanged, no loop.
void moveToMarker(engine::Node& obj, const engine::Node& marker, double time, engine::Ease ease);

// A scale-to tween of `obj` towards (level, level, 0). With a speed above zero the duration is the
// distance over the speed and `time` is ignored; otherwise it lasts `time`.
void scaleTo(engine::Node& obj, float level, float speed, double time, engine::Ease ease,
             engine::LoopMode loop);

}  // namespace game::ops
