#pragma once
// Changes made while the store file could not be written (another program holds it locked, it is
// read-only), kept in a form that can be laid over whatever the file holds once it can be read: a value
// set replaces the stored one, an amount added is added to the stored one, and a value set "if absent"
// applies only where the file has no value either. So a balance of 7 coins in the file, a first-run 50 the
// game set because it could not read the 7, and a coin collected meanwhile come to 8, not 51.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/prefs/value_map.h"

namespace engine::prefs_detail {

class PendingChanges {
public:
    void set(std::string_view key, int value);
    void add(std::string_view key, int delta);
    void setIfAbsent(std::string_view key, int value);
    void remove(std::string_view key);
    void removeAll();

    bool empty() const { return !removedAll_ && changes_.empty(); }
    void clear();

    // `stored` with every change laid over it, as if they had been made in order on those values.
    ValueMap appliedTo(ValueMap stored) const;

private:
    // One key's changes folded into one: Set (to `value`), Remove, or Adjust (add `value` to the stored
    // value, or to `ifAbsent` when there is none, or to 0).
    struct Change {
        enum class Kind { Set, Remove, Adjust } kind = Kind::Set;
        int value = 0;
        std::optional<int> ifAbsent;
    };
    // The key's change so far; a key untouched since removeAll() reads as removed.
    std::optional<Change> current(std::string_view key) const;
    void put(std::string_view key, Change change);

    bool removedAll_ = false;
    std::unordered_map<std::string, Change, KeyHash, std::equal_to<>> changes_;
};

// a + b, held within int range.
int saturatedAdd(int a, int b) noexcept;

}  // namespace engine::prefs_detail
