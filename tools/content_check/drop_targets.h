#pragma once
// The game's drop targets for content-check: every object a rule of the applicator's table fires on, with
// its collider as the touch area and its image as the picture.
#include "engine/content/touch_coverage.h"

engine::TouchCoverageRule dropTargetCoverage();
