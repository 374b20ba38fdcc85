#pragma once
// The logical display every screen is laid out for: 1024 x 768, letterboxed into the real window.
// World units are its pixels, origin at the centre, y up. Screen (logical) points have their origin at
// the top left, y down.
#include "engine/core/math.h"

namespace engine {

inline constexpr int kLogicalWidth = 1024;
inline constexpr int kLogicalHeight = 768;

}  // namespace engine
