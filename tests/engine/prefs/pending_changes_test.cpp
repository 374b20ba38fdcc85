/*
 * Checks that changes recorded before the stored values are known give the same result as making
 * the calls directly on those values. Each case records its calls in a fresh PendingChanges, then
 * lays that one record over a file holding Coins 7 and day2Button 1 and over an empty one. The two
 * expected maps differ where the file's own values matter. A second test checks that clearing the
 * record leaves a file's values unchanged.
 */
#include "engine/prefs/pending_changes.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine::prefs_detail {
namespace {

using Values = std::map<std::string, int>;

// Copies into an ordered map, so the comparison with the expected values does not depend on the
// iteration order of ValueMap.
Values sorted(const ValueMap& values) {
    return Values(values.begin(), values.end());
}

// The changes the game made without knowing what the file holds, laid over two files that turn out to
// hold something and nothing: the result must be what making the same calls on the file would give.
TEST(PendingChanges, LaidOverTheFileActAsIfMadeOnIt) {
    struct Case {
        const char* what;
        std::function<void(PendingChanges&)> changes;
        Values onCoins7;  // over {"Coins": 7, "day2Button": 1}
        Values onEmpty;   // over {}
    };
    const Case cases[] = {
        {"nothing", [](PendingChanges&) {}, {{"Coins", 7}, {"day2Button", 1}}, {}},
        {"a first-run default and a coin",
         [](PendingChanges& p) {
             // Over the file the default gives way to the stored 7 and the coin makes 8; over
             // nothing the default lands first, so 50 + 1 = 51.
             p.setIfAbsent("Coins", 50);
             p.add("Coins", 1);
         },
         {{"Coins", 8}, {"day2Button", 1}},
         {{"Coins", 51}}},
        {"a day opened",
         [](PendingChanges& p) { p.set("day3Button", 1); },
         {{"Coins", 7}, {"day2Button", 1}, {"day3Button", 1}},
         {{"day3Button", 1}}},
        {"a value set, then added to",
         [](PendingChanges& p) {
             p.set("Coins", 20);
             p.add("Coins", 2);
         },
         {{"Coins", 22}, {"day2Button", 1}},
         {{"Coins", 22}}},
        {"a default after a set changes nothing",
         [](PendingChanges& p) {
             p.set("Coins", 3);
             p.setIfAbsent("Coins", 50);
         },
         {{"Coins", 3}, {"day2Button", 1}},
         {{"Coins", 3}}},
        {"added to an absent key counts from 0",
         [](PendingChanges& p) { p.add("Stars", 2); },
         {{"Coins", 7}, {"Stars", 2}, {"day2Button", 1}},
         {{"Stars", 2}}},
        {"removed, then a default",
         [](PendingChanges& p) {
             // The removal must hide the file's 7, or the default after it would give way and
             // leave 7 instead of 50.
             p.remove("Coins");
             p.setIfAbsent("Coins", 50);
         },
         {{"Coins", 50}, {"day2Button", 1}},
         {{"Coins", 50}}},
        {"removed, then added to",
         [](PendingChanges& p) {
             p.remove("Coins");
             p.add("Coins", 4);
         },
         {{"Coins", 4}, {"day2Button", 1}},
         {{"Coins", 4}}},
        {"everything removed, then a default and a day",
         [](PendingChanges& p) {
             // This addition must vanish with everything else: the default then finds no Coins and
             // gives 50, not 12 or 55.
             p.add("Coins", 5);
             p.removeAll();
             p.setIfAbsent("Coins", 50);
             p.set("day3Button", 1);
         },
         {{"Coins", 50}, {"day3Button", 1}},
         {{"Coins", 50}, {"day3Button", 1}}},
        {"additions stay within int range",
         [](PendingChanges& p) {
             // Even over an empty file the sum of the two passes INT_MAX, so the result must stop
             // there and not wrap.
             p.add("Coins", INT_MAX);
             p.add("Coins", INT_MAX);
         },
         {{"Coins", INT_MAX}, {"day2Button", 1}},
         {{"Coins", INT_MAX}}},
    };
    for (const Case& c : cases) {
        PendingChanges pending;
        c.changes(pending);
        // The one record is applied twice, so appliedTo must neither use it up nor keep anything
        // from the first file for the second.
        EXPECT_EQ(sorted(pending.appliedTo({{"Coins", 7}, {"day2Button", 1}})), c.onCoins7) << c.what;
        EXPECT_EQ(sorted(pending.appliedTo({})), c.onEmpty) << c.what;
    }
}

TEST(PendingChanges, ClearLeavesTheFileAsItIs) {
    PendingChanges pending;
    EXPECT_TRUE(pending.empty());
    // Removing everything is a change even though no key is named, so empty() must turn false.
    // Were it still pending after clear(), the Coins below would be lost.
    pending.removeAll();
    EXPECT_FALSE(pending.empty());
    pending.clear();
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(sorted(pending.appliedTo({{"Coins", 7}})), (Values{{"Coins", 7}}));
}

}  // namespace
}  // namespace engine::prefs_detail
