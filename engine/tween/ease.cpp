#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

using std::numbers::pi;

// Penner's overshoot for Back (about 10%), and his scaled value that gives the in-out form the same feel.
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;
// Elastic period; the in-out form stretches it because each half runs over half the time.
constexpr double kElasticPeriod = 0.3;
constexpr double kElasticPeriodInOut = 0.3 * 1.5;

double linear(double t) {
    return t;
}

double inQuad(double t) {
    return t * t;
}
double outQuad(double t) {
    return -t * (t - 2);
}
double inOutQuad(double t) {
    t *= 2;
    if (t < 1) return 0.5 * t * t;
    t -= 1;
    return -0.5 * (t * (t - 2) - 1);
}

double inCubic(double t) {
    return t * t * t;
}
double outCubic(double t) {
    t -= 1;
    return t * t * t + 1;
}
double inOutCubic(double t) {
    t *= 2;
    if (t < 1) return 0.5 * t * t * t;
    t -= 2;
    return 0.5 * (t * t * t + 2);
}

double inQuart(double t) {
    return t * t * t * t;
}
double outQuart(double t) {
    t -= 1;
    return -(t * t * t * t - 1);
}
double inOutQuart(double t) {
    t *= 2;
    if (t < 1) return 0.5 * t * t * t * t;
    t -= 2;
    return -0.5 * (t * t * t * t - 2);
}

double inQuint(double t) {
    return t * t * t * t * t;
}
double outQuint(double t) {
    t -= 1;
    return t * t * t * t * t + 1;
}
double inOutQuint(double t) {
    t *= 2;
    if (t < 1) return 0.5 * t * t * t * t * t;
    t -= 2;
    return 0.5 * (t * t * t * t * t + 2);
}

double inSine(double t) {
    return 1 - std::cos(t * (pi / 2));
}
double outSine(double t) {
    return std::sin(t * (pi / 2));
}
double inOutSine(double t) {
    return -0.5 * (std::cos(pi * t) - 1);
}

// The raw exponential misses the ends by 2^-10, so the ends are pinned as in Penner's form.
double inExpo(double t) {
    return t == 0 ? 0.0 : std::pow(2.0, 10 * (t - 1));
}
double outExpo(double t) {
    return t == 1 ? 1.0 : 1 - std::pow(2.0, -10 * t);
}
double inOutExpo(double t) {
    if (t == 0) return 0.0;
    if (t == 1) return 1.0;
    t *= 2;
    if (t < 1) return 0.5 * std::pow(2.0, 10 * (t - 1));
    return 0.5 * (2 - std::pow(2.0, -10 * (t - 1)));
}

double inCirc(double t) {
    return 1 - std::sqrt(1 - t * t);
}
double outCirc(double t) {
    t -= 1;
    return std::sqrt(1 - t * t);
}
double inOutCirc(double t) {
    t *= 2;
    if (t < 1) return -0.5 * (std::sqrt(1 - t * t) - 1);
    t -= 2;
    return 0.5 * (std::sqrt(1 - t * t) + 1);
}

double spring(double t) {
    return (std::sin(t * pi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) * (1 + 1.2 * (1 - t));
}

// Four parabolic arcs, each lower than the last; 7.5625 = 2.75^2 makes the first arc reach 1 at 1/2.75.
double outBounce(double t) {
    constexpr double k = 7.5625;
    constexpr double w = 2.75;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) {
        t -= 1.5 / w;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / w) {
        t -= 2.25 / w;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / w;
    return k * t * t + 0.984375;
}
double inBounce(double t) {
    return 1 - outBounce(1 - t);
}
double inOutBounce(double t) {
    if (t < 0.5) return 0.5 * inBounce(t * 2);
    return 0.5 * outBounce(t * 2 - 1) + 0.5;
}

double inBack(double t) {
    return t * t * ((kBack + 1) * t - kBack);
}
double outBack(double t) {
    t -= 1;
    return t * t * ((kBack + 1) * t + kBack) + 1;
}
double inOutBack(double t) {
    constexpr double s = kBackInOut;
    t *= 2;
    if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}

// Amplitude 1 gives Penner's phase shift s = p/4, so the sine crosses zero exactly where the curve meets
// its end value. The ends are pinned because the decaying exponential never quite reaches them.
double inElastic(double t) {
    if (t == 0) return 0.0;
    if (t == 1) return 1.0;
    constexpr double p = kElasticPeriod;
    constexpr double s = p / 4;
    t -= 1;
    return -(std::pow(2.0, 10 * t) * std::sin((t - s) * (2 * pi) / p));
}
double outElastic(double t) {
    if (t == 0) return 0.0;
    if (t == 1) return 1.0;
    constexpr double p = kElasticPeriod;
    constexpr double s = p / 4;
    return std::pow(2.0, -10 * t) * std::sin((t - s) * (2 * pi) / p) + 1;
}
double inOutElastic(double t) {
    if (t == 0) return 0.0;
    if (t == 1) return 1.0;
    constexpr double p = kElasticPeriodInOut;
    constexpr double s = p / 4;
    t = t * 2 - 1;
    if (t < 0) return -0.5 * (std::pow(2.0, 10 * t) * std::sin((t - s) * (2 * pi) / p));
    return 0.5 * std::pow(2.0, -10 * t) * std::sin((t - s) * (2 * pi) / p) + 1;
}

// No phase shift, so it starts by swinging forward; pinned to 0 at both ends so a punch comes back to rest.
double punch(double t) {
    if (t == 0 || t == 1) return 0.0;
    return std::pow(2.0, -10 * t) * std::sin(t * (2 * pi) / 0.3);
}

struct Curve {
    Ease ease;
    const char* name;
    double (*fn)(double);
};

// Indexed by code; the ease column exists only so the compiler can check the order below.
constexpr std::array<Curve, kEaseCount> kCurves{{
    {Ease::InQuad, "easeInQuad", inQuad},
    {Ease::OutQuad, "easeOutQuad", outQuad},
    {Ease::InOutQuad, "easeInOutQuad", inOutQuad},
    {Ease::InCubic, "easeInCubic", inCubic},
    {Ease::OutCubic, "easeOutCubic", outCubic},
    {Ease::InOutCubic, "easeInOutCubic", inOutCubic},
    {Ease::InQuart, "easeInQuart", inQuart},
    {Ease::OutQuart, "easeOutQuart", outQuart},
    {Ease::InOutQuart, "easeInOutQuart", inOutQuart},
    {Ease::InQuint, "easeInQuint", inQuint},
    {Ease::OutQuint, "easeOutQuint", outQuint},
    {Ease::InOutQuint, "easeInOutQuint", inOutQuint},
    {Ease::InSine, "easeInSine", inSine},
    {Ease::OutSine, "easeOutSine", outSine},
    {Ease::InOutSine, "easeInOutSine", inOutSine},
    {Ease::InExpo, "easeInExpo", inExpo},
    {Ease::OutExpo, "easeOutExpo", outExpo},
    {Ease::InOutExpo, "easeInOutExpo", inOutExpo},
    {Ease::InCirc, "easeInCirc", inCirc},
    {Ease::OutCirc, "easeOutCirc", outCirc},
    {Ease::InOutCirc, "easeInOutCirc", inOutCirc},
    {Ease::Linear, "linear", linear},
    {Ease::Spring, "spring", spring},
    {Ease::InBounce, "easeInBounce", inBounce},
    {Ease::OutBounce, "easeOutBounce", outBounce},
    {Ease::InOutBounce, "easeInOutBounce", inOutBounce},
    {Ease::InBack, "easeInBack", inBack},
    {Ease::OutBack, "easeOutBack", outBack},
    {Ease::InOutBack, "easeInOutBack", inOutBack},
    {Ease::InElastic, "easeInElastic", inElastic},
    {Ease::OutElastic, "easeOutElastic", outElastic},
    {Ease::InOutElastic, "easeInOutElastic", inOutElastic},
    {Ease::Punch, "punch", punch},
}};

constexpr bool tableInCodeOrder() {
    for (int i = 0; i < kEaseCount; ++i) {
        if (static_cast<int>(kCurves[i].ease) != i) return false;
    }
    return true;
}
static_assert(tableInCodeOrder(), "kCurves rows must follow the Ease codes");
static_assert(static_cast<int>(Ease::Punch) == kEaseCount - 1, "kEaseCount must cover every Ease");

const Curve& curveFor(Ease e) {
    const int code = static_cast<int>(e);
    return kCurves[code >= 0 && code < kEaseCount ? code : static_cast<int>(Ease::Linear)];
}

}  // namespace

std::optional<Ease> easeFromCode(int code) {
    if (code < 0 || code >= kEaseCount) return std::nullopt;
    return static_cast<Ease>(code);
}

Ease easeFromCodeOrLinear(int code) {
    return easeFromCode(code).value_or(Ease::Linear);
}

const char* easeName(Ease e) {
    return curveFor(e).name;
}

double evaluate(Ease e, double t) {
    // Written so NaN fails both comparisons and lands on 0 rather than leaking into a transform.
    t = t > 0 ? (t < 1 ? t : 1.0) : 0.0;
    return curveFor(e).fn(t);
}

}  // namespace engine
