// The parents' corner's changes of progress: a reset killed with SIGKILL at any moment leaves the old
// progress or the reset one, never a mix; and each change does what it says and no more.
#include "game/menus/progress_actions.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>
#include <string>

#include "engine/prefs/preference_store.h"
#include "game/menus/progress_keys.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int>;

constexpr int kPlayedCoins = 777;

Values played() {
    Values v{{"Coins", kPlayedCoins}};
    for (std::string_view key : game::progress::kDayKeys) v[std::string(key)] = 1;
    return v;
}
Values reset() {
    return {{"Coins", 50}};
}

Values contents(engine::PreferenceStore& store) {
    const auto entries = store.entries();
    return Values(entries.begin(), entries.end());
}

// Plays every day with many coins, then resets, over and over, until killed.
[[noreturn]] void playAndResetUntilKilled(const fs::path& file) {
    engine::PreferenceStore store(file);
    for (;;) {
        std::vector<engine::PreferenceStore::Change> progress{{"Coins", kPlayedCoins}};
        for (std::string_view key : game::progress::kDayKeys) progress.push_back({std::string(key), 1});
        store.write(progress);
        game::progress::resetProgress(store);
    }
}

TEST(ResetProgress, AKilledResetLeavesTheOldProgressOrTheResetOneNeverAMix) {
    support::TempDir folder;
    const fs::path file = folder.path() / "prefs.sqlite";
    std::mt19937 random(1703);
    std::uniform_int_distribution<int> delayUs(2000, 30000);
    int sawPlayed = 0, sawReset = 0;
    constexpr int kTrials = 60;
    for (int trial = 0; trial < kTrials; ++trial) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) playAndResetUntilKilled(file);
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        engine::PreferenceStore restarted(file);
        const Values got = contents(restarted);
        SCOPED_TRACE("trial " + std::to_string(trial) + ": " + std::to_string(got.size()) + " keys");
        if (got.empty()) continue;  // killed before its first write
        ASSERT_TRUE(got == played() || got == reset()) << "a mix of the two";
        (got == played() ? sawPlayed : sawReset) += 1;
    }
    // Both outcomes met: the kills fell on both sides of a reset, so the check above meant something.
    EXPECT_GT(sawPlayed, 0);
    EXPECT_GT(sawReset, 0);
}

TEST(ResetProgress, LocksEveryDayBringsBackTheFirstCoinsAndLeavesTheSwitches) {
    engine::PreferenceStore store(engine::PreferenceStore::MemoryOnly{});
    store.setInt("Coins", 3);
    store.setInt("musicOn", 0);
    game::progress::openEveryDay(store);
    for (std::string_view key : game::progress::kDayKeys) EXPECT_EQ(store.getInt(key), 1) << key;
    EXPECT_EQ(store.getInt("Coins"), 3) << "opening the days pays nothing";
    game::progress::resetProgress(store);
    EXPECT_EQ(contents(store), (Values{{"Coins", 50}, {"musicOn", 0}}));
}

}  // namespace
