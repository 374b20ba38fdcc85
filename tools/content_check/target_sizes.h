#pragma once
// Things a child presses or drags must be big enough to hit, and buttons far enough apart not to hit the
// wrong one: content-check warns on anything pressable (a Button's layout rectangle) or draggable (the
// collider of a node with an ApplicatorListener) smaller than kMinTargetSide on a side, and on two buttons
// shown together closer than kMinTargetGap. Sizes are in logical display pixels, scales of the node and
// its parents in the template applied.
//
// Buttons count as shown together when both are active as the template is authored (panels shown later
// are not compared with the first one: a stage shows one panel at a time).
#include "engine/content/content_validation.h"

inline constexpr float kMinTargetSide = 96;
inline constexpr float kMinTargetGap = 16;

engine::ValidationRules::TreeCheck targetSizeCheck();
