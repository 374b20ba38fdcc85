#pragma once
// What the grown-up gate asks and how it judges the answers: four digits written as words ("Tap seven,
// then two, then nine, then four") to be tapped in order on a pad of numerals, with three tries. Reading
// the words and matching them to numerals is the grown-up part. A wrong digit ends its try at once, so a
// child tapping at random passes a try one time in 10,000 and the gate about three times in 10,000.
#include <array>
#include <string>

#include "engine/core/random.h"

namespace engine {

class GateChallenge {
public:
    static constexpr int kDigits = 4;
    static constexpr int kTries = 3;

    enum class Verdict {
        Going,     // right so far, more digits to come
        Passed,    // the whole code in order
        TryAgain,  // a wrong digit: this try is over, tries are left
        Closed,    // a wrong digit on the last try, or a tap after the gate was decided
    };

    // A fresh code from `random`.
    explicit GateChallenge(Random& random);
    // A given code (tests); digits outside 0..9 are brought into range.
    explicit GateChallenge(const std::array<int, kDigits>& code);

    // One tap of a digit on the pad.
    Verdict tap(int digit);

    const std::array<int, kDigits>& code() const { return code_; }
    // "Tap seven, then two, then nine, then four"
    std::string prompt() const;
    int triesLeft() const { return triesLeft_; }
    int entered() const { return entered_; }
    bool decided() const { return decided_; }

    // "zero" … "nine"; "?" outside.
    static const char* digitWord(int digit);

private:
    std::array<int, kDigits> code_{};
    int entered_ = 0;
    int triesLeft_ = kTries;
    bool decided_ = false;
};

}  // namespace engine
