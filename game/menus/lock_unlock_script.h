#pragma once
// LockUnlockScript: the handler behind the unlock buttons of the dish stages. Leaving a stage of day N
// through "NextButtondN" opens day N + 1 for good, then returns to the day selection like an ordinary leave.
#include <array>
#include <string_view>

#include "engine/core/component.h"

namespace game {

class LockUnlockScript : public engine::ComponentOf<LockUnlockScript> {
public:
    static constexpr const char* kTypeName = "LockUnlockScript";
    static void reflect(engine::TypeBuilder<LockUnlockScript>& t) {
        t.method("UNlockdays", &LockUnlockScript::UNlockdays);
    }

    struct UnlockRow {
        std::string_view button;
        std::string_view dayKey;
    };
    // Day N's unlock button opens day N + 1; nothing opens a day after 30.
    static const std::array<UnlockRow, 29> kUnlockRows;

    void UNlockdays();
};

}  // namespace game
