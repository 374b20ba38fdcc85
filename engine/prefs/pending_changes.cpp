/*
 * Folds edits made while the store cannot be written into at most one change per key, plus a flag
 * for a removal of everything. Setting and removing overwrite a key's change, while add and
 * setIfAbsent first look it up through current() and combine with it. appliedTo() then lays the
 * result over the values read from the file.
 */
#include "engine/prefs/pending_changes.h"

#include <limits>

namespace engine::prefs_detail {

int saturatedAdd(int a, int b) noexcept {
    // Summed in the wider type, because overflow in int would be undefined before the limits could
    // be checked.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

std::optional<PendingChanges::Change> PendingChanges::current(std::string_view key) const {
    if (auto it = changes_.find(key); it != changes_.end()) return it->second;
    if (removedAll_) return Change{Change::Kind::Remove, 0, std::nullopt};
    return std::nullopt;
}

void PendingChanges::put(std::string_view key, Change change) {
    if (auto it = changes_.find(key); it != changes_.end()) {
        it->second = change;
    } else {
        changes_.emplace(std::string(key), change);
    }
}

void PendingChanges::set(std::string_view key, int value) {
    put(key, {Change::Kind::Set, value, std::nullopt});
}

void PendingChanges::remove(std::string_view key) {
    put(key, {Change::Kind::Remove, 0, std::nullopt});
}

void PendingChanges::removeAll() {
    // Earlier changes no longer matter, so whatever changes_ holds while the flag is set was made
    // after the removal.
    changes_.clear();
    removedAll_ = true;
}

void PendingChanges::add(std::string_view key, int delta) {
    const std::optional<Change> was = current(key);
    if (!was) return put(key, {Change::Kind::Adjust, delta, std::nullopt});
    switch (was->kind) {
        case Change::Kind::Set:
            return put(key, {Change::Kind::Set, saturatedAdd(was->value, delta), std::nullopt});
        case Change::Kind::Remove:
            return put(key, {Change::Kind::Set, delta, std::nullopt});  // absent reads 0
        case Change::Kind::Adjust:
            // Keeping ifAbsent lets a default of 20 followed by an add of 5 give 25 where nothing
            // is stored, but 8 over a stored 3.
            return put(key, {Change::Kind::Adjust, saturatedAdd(was->value, delta), was->ifAbsent});
    }
}

void PendingChanges::setIfAbsent(std::string_view key, int value) {
    const std::optional<Change> was = current(key);
    // Adjusting by 0 leaves a stored value as it is, and the default serves only when there is
    // none.
    if (!was) return put(key, {Change::Kind::Adjust, 0, value});
    // After a set or an adjustment the key has a value, so only a removal leaves room for this one.
    if (was->kind == Change::Kind::Remove) put(key, {Change::Kind::Set, value, std::nullopt});
}

void PendingChanges::clear() {
    changes_.clear();
    removedAll_ = false;
}

ValueMap PendingChanges::appliedTo(ValueMap stored) const {
    // Must come before the loop, or it would wipe out changes made after the removal.
    if (removedAll_) stored.clear();
    for (const auto& [key, change] : changes_) {
        switch (change.kind) {
            case Change::Kind::Set:
                stored[key] = change.value;
                break;
            case Change::Kind::Remove:
                stored.erase(key);
                break;
            case Change::Kind::Adjust: {
                auto it = stored.find(key);
                const int base = it != stored.end() ? it->second : change.ifAbsent.value_or(0);
                stored[key] = saturatedAdd(base, change.value);
                break;
            }
        }
    }
    return stored;
}

}  // namespace engine::prefs_detail
