/*
 * Makes a digit code, words it as a prompt and judges taps against it one at a time, until the
 * code is complete or the tries run out.
 */
#include "engine/platform/gate_challenge.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::array<const char*, 10> kWords = {"zero", "one", "two",   "three", "four",
                                                "five", "six", "seven", "eight", "nine"};
}  // namespace

GateChallenge::GateChallenge(Random& random) {
    for (int& digit : code_) digit = random.range(0, 10);
}

GateChallenge::GateChallenge(const std::array<int, kDigits>& code) : code_(code) {
    for (int& digit : code_) digit = std::clamp(digit, 0, 9);
}

const char* GateChallenge::digitWord(int digit) {
    return digit >= 0 && digit <= 9 ? kWords[static_cast<std::size_t>(digit)] : "?";
}

std::string GateChallenge::prompt() const {
    std::string text = "Tap ";
    for (int i = 0; i < kDigits; ++i) {
        if (i > 0) text += ", then ";
        text += digitWord(code_[static_cast<std::size_t>(i)]);
    }
    return text;
}

GateChallenge::Verdict GateChallenge::tap(int digit) {
    if (decided_) return Verdict::Closed;
    // entered_ stays below kDigits here, because completing the code sets decided_ and later taps
    // return above.
    if (digit == code_[static_cast<std::size_t>(entered_)]) {
        if (++entered_ < kDigits) return Verdict::Going;
        decided_ = true;
        return Verdict::Passed;
    }
    // Progress is lost with the try: after 7, 2, 5 against the code 7 2 9 4, the next tap must be
    // 7 again.
    entered_ = 0;
    if (--triesLeft_ > 0) return Verdict::TryAgain;
    decided_ = true;
    return Verdict::Closed;
}

}  // namespace engine
