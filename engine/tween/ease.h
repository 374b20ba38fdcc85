#pragma once
// Ease curves for tweens: Robert Penner's easing equations normalised to start 0, change 1, duration 1,
// plus the two extras tweens customarily offer (Spring and Punch).
#include <optional>

namespace engine {

// The integer values are the codes content and game code store, so the order must never change.
enum class Ease : int {
    InQuad = 0,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    Linear,  // 21
    Spring,  // 22: overshoots and settles on 1.
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    // 32: an offset, not a progress. It is 0 at both ends and swings in between, so a punch tween adds
    // punch * amount to the rest value and comes back to it.
    Punch,
};

inline constexpr int kEaseCount = 33;

// The curve for a stored code, or nullopt when the code is outside 0..kEaseCount-1 so the caller can log it.
std::optional<Ease> easeFromCode(int code);

// Same, but an unknown code quietly becomes Linear, for callers that have already reported it or don't care.
Ease easeFromCodeOrLinear(int code);

// "easeInQuad", "easeOutQuad", ..., "linear", "spring", "easeInBounce", ..., "punch". A value outside the
// enumeration (a bad cast) reads as Linear.
const char* easeName(Ease e);

// The curve at t, where t is clamped to [0, 1] (NaN counts as 0). Progress curves give 0 at t=0 and 1 at
// t=1 and may overshoot in between (Back, Elastic, Spring); Punch gives an offset that is 0 at both ends.
// A value outside the enumeration evaluates as Linear.
double evaluate(Ease e, double t);

}  // namespace engine
